// The commands behind the buttons: Compute, the file commands, the drag
// model table and the 3D view.
#include <FL/Fl_Box.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/Fl_Window.H>

#include <cstdio>
#include <memory>

#include "app/Dialogs.h"
#include "app/GUI.h"
#include "io/DataFile.h"
#include "io/Report.h"
#include "solver/Compute.h"
#include "solver/Validate.h"
#include "toolkit/notify.h"
#include "toolkit/process.h"
#include "toolkit/textfile.h"
#include "view3d/Visualise.h"

namespace {

// A small modal window that shows which XFOIL run a design is at and lets the
// user stop it. The window stays responsive: the design polls it between
// runs and while a run goes on.
class XfoilProgress : public DesignProgress {
 public:
  XfoilProgress() : window_(360, 90, "Computing with Xfoil") {
    text_ = new Fl_Box(10, 10, 340, 30, "Starting Xfoil...");
    Fl_Button* cancel = new Fl_Button(260, 55, 90, 25, "Cancel");
    cancel->callback([](Fl_Widget*, void* self) { static_cast<XfoilProgress*>(self)->cancelled_ = true; }, this);
    window_.callback([](Fl_Widget*, void* self) { static_cast<XfoilProgress*>(self)->cancelled_ = true; }, this);
    window_.end();
    window_.set_modal();
    window_.show();
    oldHook_ = SetWaitHook([this] {
      Fl::check();
      return !cancelled_;
    });
  }
  ~XfoilProgress() override {
    SetWaitHook(oldHook_);
    window_.hide();
  }
  bool Continue(int pass, int station) override {
    std::snprintf(label_, sizeof label_, "Power pass %d, station %d", pass + 1, station + 1);
    text_->label(label_);
    Fl::check();
    return !cancelled_;
  }
  bool Cancelled() const { return cancelled_; }

 private:
  Fl_Window window_;
  Fl_Box* text_;
  char label_[64] = "";
  bool cancelled_ = false;
  WaitHook oldHook_;
};

bool SaveText(const std::string& path, const std::string& text) {
  std::string error;
  if (SaveTextFile(path, text, &error)) return true;
  notify::Alert("Can't save \"" + path + "\": " + error);
  return false;
}

}  // namespace

void TirrovelGUI::cb_Compute(Fl_Button* w, void* v) { Owner(w)->cb_Compute_i(w, v); }

void TirrovelGUI::cb_Compute_i(Fl_Button*, void*) {
  const Input caseBefore = In;
  if (!Gui2Data()) return;
  const std::string problem = CaseProblem(In);
  if (!problem.empty()) {
    notify::Message(problem);
    return;
  }
  if (In.AutoCd && In.CdXfoil) {
    // A cancelled design leaves the case and the solver as they were.
    auto solverBefore = std::make_unique<Propeller>(Prop);
    XfoilProgress progress;
    Prop.Progress = &progress;
    ComputeDesign(In, Prop, Params);
    Prop.Progress = nullptr;
    if (Prop.Cancelled || progress.Cancelled()) {
      In = caseBefore;
      Prop = *solverBefore;
      return;
    }
  } else {
    ComputeDesign(In, Prop, Params);
  }
  if (In.AutoCd) WriteBackSolverValues();
  ShowReport();
  if (In.ShowOutput) Tabs->value(OutputTab);
  Fl::check();
}

void TirrovelGUI::WriteBackSolverValues() {
  for (int i = 0; i < kMaxStations; ++i) {
    Front->ShowNumber(i, 1, In.alfa_F[i]);
    Front->ShowNumber(i, 3, In.cd_F[i]);
    if (In.PropType == 'D') {
      Rear->ShowNumber(i, 1, In.alfa_R[i]);
      Rear->ShowNumber(i, 3, In.cd_R[i]);
    }
  }
}

void TirrovelGUI::ShowReport() {
  Output(In, Params, print, Prop);
  OutBuffer->text(print.c_str());
  OutputText->buffer(OutBuffer);
}

void TirrovelGUI::cb_ReadData(Fl_Button* w, void*) {
  TirrovelGUI* g = Owner(w);
  const std::string path = dialogs::Choose(dialogs::Kind::Open, "./");
  if (path.empty()) return;
  // On failure the record and the form stay as they were (the reader says why).
  if (ReadInputData(path.c_str(), In)) g->Data2Gui();
}

void TirrovelGUI::cb_SaveData(Fl_Button* w, void*) {
  TirrovelGUI* g = Owner(w);
  g->Gui2Data();  // a failed check is shown; the case is saved all the same
  const std::string path = dialogs::Choose(dialogs::Kind::Save);
  if (path.empty()) return;
  WriteInputData(path.c_str(), In);
}

void TirrovelGUI::cb_SaveResults(Fl_Button* w, void* v) { Owner(w)->cb_SaveResults_i(w, v); }

void TirrovelGUI::cb_SaveResults_i(Fl_Button*, void*) {
  if (Prop.nSecDone == 0) {
    notify::Message("There are no results to save yet: press Compute first.");
    return;
  }
  const std::string path = dialogs::Choose(dialogs::Kind::Save);
  if (path.empty()) return;
  Output(In, Params, print, Prop);
  SaveText(path, print + "\n");
}

void TirrovelGUI::cb_Browse(Fl_Button* w, void*) {
  TirrovelGUI* g = Owner(w);
  const std::string path = dialogs::Choose(dialogs::Kind::Open, "./");
  if (!path.empty()) g->AirfoilFile_in->value(path.c_str());
}

void TirrovelGUI::cb_CD_Model(Fl_Button* w, void* v) { Owner(w)->cb_CD_Model_i(w, v); }

void TirrovelGUI::cb_CD_Model_i(Fl_Button*, void*) {
  Gui2Data();  // a failed check is shown; the table does not need the stations
  const std::string path = dialogs::Choose(dialogs::Kind::Save);
  if (path.empty()) return;
  std::string text, error;
  if (!DragTableText(In, text, error)) {
    notify::Message(error);
    return;
  }
  SaveText(path, text);
}

void TirrovelGUI::cb_Visual(Fl_Button* w, void*) { Visualise(In, Owner(w)->Params); }
