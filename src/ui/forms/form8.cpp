/*
 * Supplies a translated caption and keeps the form's default colours.
 */
#include "ui/form.h"
#include "ui/forms/forms.h"

namespace tarnivo::forms {

void DescribeForm8(ui::Form& f) { f.WithCaption("Form8"); }

}  // namespace tarnivo::forms
