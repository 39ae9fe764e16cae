// The report on the Output page: selectable and copyable, never editable.
#pragma once
#include <FL/Fl_Text_Display.H>

class ReportView : public Fl_Text_Display {
 public:
  ReportView(int X, int Y, int W, int H) : Fl_Text_Display(X, Y, W, H) {}

  // The toolkit shows the horizontal scroll bar whenever the vertical one is
  // there; the report asks for it only when its widest line does not fit.
  void resize(int X, int Y, int W, int H) override;

  // To be called after the text changed.
  void Fit() { resize(x(), y(), w(), h()); }
};
