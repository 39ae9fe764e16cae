// The Convergence page: the iteration limit and the tolerances.
#include "app/GUI.h"
#include "app/Widgets.h"

Fl_Group* TirrovelGUI::BuildConvergencePage() {
  Fl_Group* convergence = Page("Convergence", 0);
  convergence->hide();
  dw_in = AddField(&Input::dw, 77, 90, 50, 20);
  dJ_in = AddField(&Input::dJ, 77, 130, 50, 20);
  dP_in = AddField(&Input::dP, 77, 170, 50, 20, 30);
  Vcritical_in = AddField(&Input::Vcritical, 77, 215, 50, 20, 30);
  MaxIter_in = AddField(&Input::MaxIter, 77, 45, 50, 20);
  convergence->resizable(new Fl_Box(640, 450, 1, 1));
  convergence->end();
  return convergence;
}
