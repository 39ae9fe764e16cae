#include "app/ReportView.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <cstdlib>

namespace {

// The widest line in character columns, tabs stopping every 8 columns.
int WidestColumns(const char* text) {
  int widest = 0, column = 0;
  for (const char* p = text; *p; ++p) {
    if (*p == '\n')
      column = 0;
    else if (*p == '\t')
      column = (column / 8 + 1) * 8;
    else if ((*p & 0xC0) != 0x80)
      ++column;  // one column per UTF-8 character
    if (column > widest) widest = column;
  }
  return widest;
}

}  // namespace

void ReportView::resize(int X, int Y, int W, int H) {
  int columns = 0;
  if (buffer()) {
    char* text = buffer()->text();
    columns = WidestColumns(text);
    std::free(text);
  }
  fl_font(textfont(), textsize());
  const int needed = int(columns * fl_width('M')) + 2 * 3 + 4;  // with the text margins
  const int room = W - Fl::box_dw(box()) - scrollbar_width();
  scrollbar_align(needed > room ? FL_ALIGN_BOTTOM_RIGHT : FL_ALIGN_RIGHT);
  mMaxsize = 0;
  Fl_Text_Display::resize(X, Y, W, H);
}
