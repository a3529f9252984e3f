/*
 * Describes a form with a caption and no timers or controls.
 */
#include "ui/form.h"
#include "ui/forms/forms.h"

namespace tarnivo::forms {

void DescribeForm9(ui::Form& f) { f.WithCaption("Form9"); }

}  // namespace tarnivo::forms
