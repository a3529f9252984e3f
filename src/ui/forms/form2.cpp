/*
 * Sets the translated caption and adds no controls of its own.
 */
#include "ui/form.h"
#include "ui/forms/forms.h"

namespace tarnivo::forms {

void DescribeForm2(ui::Form& f) { f.WithCaption("Form2"); }

}  // namespace tarnivo::forms
