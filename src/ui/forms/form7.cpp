/*
 * Names the window through its caption and places nothing in it.
 */
#include "ui/form.h"
#include "ui/forms/forms.h"

namespace tarnivo::forms {

void DescribeForm7(ui::Form& f) { f.WithCaption("Form7"); }

}  // namespace tarnivo::forms
