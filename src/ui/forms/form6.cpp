/*
 * Sets a caption directly on the form, without notifying the platform.
 */
#include "ui/form.h"
#include "ui/forms/forms.h"

namespace tarnivo::forms {

void DescribeForm6(ui::Form& f) { f.WithCaption("Form6"); }

}  // namespace tarnivo::forms
