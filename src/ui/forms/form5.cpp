/*
 * Only the caption is set here, with no handlers attached.
 */
#include "ui/form.h"
#include "ui/forms/forms.h"

namespace tarnivo::forms {

void DescribeForm5(ui::Form& f) { f.WithCaption("Form5"); }

}  // namespace tarnivo::forms
