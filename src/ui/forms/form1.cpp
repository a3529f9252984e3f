/*
 * Gives the form only a caption, which WithCaption passes through translation.
 */
#include "ui/form.h"
#include "ui/forms/forms.h"

namespace tarnivo::forms {

void DescribeForm1(ui::Form& f) { f.WithCaption("Form1"); }

}  // namespace tarnivo::forms
