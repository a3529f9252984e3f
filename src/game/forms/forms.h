#pragma once
// The form descriptions: each fills a new form with its controls and their static
// properties (places and sizes in twips, colours, fonts, captions, start visibility).
namespace tarnivo::ui {
class Form;
}

namespace tarnivo::forms {

void DescribeForm1(ui::Form& f);  // main reel screen
void DescribeForm2(ui::Form& f);  // shop
void DescribeForm3(ui::Form& f);  // settings
void DescribeForm4(ui::Form& f);  // secret settings
void DescribeForm5(ui::Form& f);  // noughts and crosses
void DescribeForm6(ui::Form& f);  // title
void DescribeForm7(ui::Form& f);  // noughts-and-crosses rules
void DescribeForm8(ui::Form& f);  // twelve-reel hell level
void DescribeForm9(ui::Form& f);  // gem exploration

}  // namespace tarnivo::forms
