/*
 * Describes a form by caption alone; size and border stay default.
 */
#include "ui/form.h"
#include "ui/forms/forms.h"

namespace tarnivo::forms {

void DescribeForm3(ui::Form& f) { f.WithCaption("Form3"); }

}  // namespace tarnivo::forms
