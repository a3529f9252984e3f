/*
 * Captions the form and leaves its visibility flag untouched.
 */
#include "ui/form.h"
#include "ui/forms/forms.h"

namespace tarnivo::forms {

void DescribeForm4(ui::Form& f) { f.WithCaption("Form4"); }

}  // namespace tarnivo::forms
