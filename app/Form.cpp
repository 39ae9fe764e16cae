// The transfer between the form and the design case, and the rules that
// switch widgets with the propeller type, "Set cd Automatically" and the
// drag source.
#include <climits>
#include <cmath>

#include "app/GUI.h"
#include "io/PropType.h"
#include "solver/Validate.h"
#include "toolkit/convert.h"
#include "base/notify.h"

namespace {

const char* const kRows11[kMaxStations] = {"0.1 ", "0.2 ", "0.3 ", "0.4 ", "0.5 ", "0.6 ",
                                           "0.7 ", "0.8 ", "0.9 ", "0.95", "1.0"};
const char* const kRows8[kMaxStations] = {"0.2 ", "0.3 ", "0.45", "0.6 ", "0.7 ", "0.8 ",
                                          "0.95", "1.0 ", "   ", "   ", "   "};

// The types with 8 table rows: S3, S6, S8.
bool EightRows(int k) { return k == 1 || k == 3 || k == 4; }

void SetActive(Fl_Widget* w, bool active) {
  if (active) w->activate();
  else w->deactivate();
}

float CellValue(Spreadsheet* t, int row, int col) { return float(Cstr2d(t->cell[row][col]->value())); }

// Truncates toward zero; values beyond int take its nearest limit, NaN 0.
int TruncatedInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= double(INT_MAX)) return INT_MAX;
  if (v <= double(INT_MIN)) return INT_MIN;
  return int(v);
}

void RowTexts(TirrovelGUI* g, const char* const* texts) {
  for (int i = 0; i < kMaxStations; ++i) {
    g->Front->rRcol[i]->value(texts[i]);
    g->Rear->rRcol[i]->value(texts[i]);
  }
}

}  // namespace

void TirrovelGUI::FormToCase(Input& in) const {
  in.PflyGiven = Pfly_rb->value();
  in.TreqPfly = float(in.PflyGiven ? Pfly_in->value() : Treq_in->value());
  int k = PT->value();
  if (k < 0 || k >= kPropTypes) k = 0;
  SetPropType(in, k);
  in.V = float(V_in->value());
  in.n = float(n_in->value());
  in.Dprop = float(Dprop_in->value());
  in.Dspin = float(Dspin_in->value());
  in.rho = float(rho_in->value());
  in.nu = float(nu_in->value());
  in.AutoCd = D_model->value();
  for (int i = 0; i < kMaxStations; ++i) {
    in.alfa_F[i] = CellValue(Front, i, 1);
    in.cl_F[i] = CellValue(Front, i, 2);
    in.cd_F[i] = CellValue(Front, i, 3);
    in.alfa_R[i] = CellValue(Rear, i, 1);
    in.cl_R[i] = CellValue(Rear, i, 2);
    in.cd_R[i] = CellValue(Rear, i, 3);
  }
  in.CdXfoil = CDfrom->value() != 0;
  in.dcl_dalfa = dcl_dalfa_in->value();
  in.A_const = A_const_in->value();
  in.A_exp = A_exp_in->value();
  in.A_shift = A_shift_in->value();
  in.B_const = B_const_in->value();
  in.B_exp = B_exp_in->value();
  in.B_shift = B_shift_in->value();
  in.C_const = C_const_in->value();
  in.C_exp = C_exp_in->value();
  in.C_shift = C_shift_in->value();
  in.ReMin = ReMin_in->value();
  in.ReMax = ReMax_in->value();
  in.n_Re = n_Re_in->value();
  in.CL_Min = CL_Min_in->value();
  in.CL_Max = CL_Max_in->value();
  in.n_CL = n_CL_in->value();
  in.UseNACA = NACA_rb->value();
  in.NACA = NACA_in->value();
  in.AirfoilFile = AirfoilFile_in->value();
  in.MaxIter = TruncatedInt(MaxIter_in->value());
  in.dw = dw_in->value();
  in.dJ = dJ_in->value();
  in.dP = dP_in->value();
  in.Vcritical = Vcritical_in->value();
  in.ShowOutput = ShowOutput_chk->value();
  in.ShaftGiven = Shaft_chk->value();
  in.Pshaft = float(Pshaft_in->value());
  in.Deliver = Deliver_chk->value();
}

bool TirrovelGUI::Gui2Data() {
  FormToCase(In);
  const std::string problem = CoefficientProblem(In);
  if (problem.empty()) return true;
  notify::Message(problem);
  return false;
}

void TirrovelGUI::Data2Gui() {
  if (In.PflyGiven) {
    Pfly_rb->setonly();
    Pfly_in->value(In.TreqPfly);
  } else {
    Treq_rb->setonly();
    Treq_in->value(In.TreqPfly);
  }
  const int k = FindPropType(PropTypeCode(In.PropType, In.Blades).c_str());
  PT->value(k < 0 ? 0 : k);
  V_in->value(In.V);
  n_in->value(In.n);
  Dprop_in->value(In.Dprop);
  Dspin_in->value(In.Dspin);
  rho_in->value(In.rho);
  nu_in->value(In.nu);
  D_model->value(In.AutoCd);
  for (int i = 0; i < kMaxStations; ++i) {
    Front->ShowNumber(i, 1, In.alfa_F[i]);
    Front->ShowNumber(i, 2, In.cl_F[i]);
    Front->ShowNumber(i, 3, In.cd_F[i]);
    Rear->ShowNumber(i, 1, In.alfa_R[i]);
    Rear->ShowNumber(i, 2, In.cl_R[i]);
    Rear->ShowNumber(i, 3, In.cd_R[i]);
  }
  CDfrom->value(In.CdXfoil ? 1 : 0);
  SetActive(AnalyticGroup, !In.CdXfoil);
  SetActive(XfoilGroup, In.CdXfoil);
  dcl_dalfa_in->value(In.dcl_dalfa);
  A_const_in->value(In.A_const);
  A_exp_in->value(In.A_exp);
  A_shift_in->value(In.A_shift);
  B_const_in->value(In.B_const);
  B_exp_in->value(In.B_exp);
  B_shift_in->value(In.B_shift);
  C_const_in->value(In.C_const);
  C_exp_in->value(In.C_exp);
  C_shift_in->value(In.C_shift);
  ReMin_in->value(In.ReMin);
  ReMax_in->value(In.ReMax);
  n_Re_in->value(In.n_Re);
  CL_Min_in->value(In.CL_Min);
  CL_Max_in->value(In.CL_Max);
  n_CL_in->value(In.n_CL);
  if (In.UseNACA) NACA_rb->setonly();
  else File_rb->setonly();
  NACA_in->value(In.NACA.c_str());
  AirfoilFile_in->value(In.AirfoilFile.c_str());
  MaxIter_in->value(In.MaxIter);
  dw_in->value(In.dw);
  dJ_in->value(In.dJ);
  dP_in->value(In.dP);
  Vcritical_in->value(In.Vcritical);
  ShowOutput_chk->value(In.ShowOutput);
  Shaft_chk->value(In.ShaftGiven);
  if (In.ShaftGiven) Pshaft_in->value(In.Pshaft);
  Deliver_chk->value(In.Deliver);
  SetGui();
  MainWindow->redraw();
}

void TirrovelGUI::SetGui() {
  const int k = PT->value();
  SetActive(Rear, !(k >= 0 && k <= 4));
  if (EightRows(k)) {
    RowTexts(this, kRows8);
    for (int i = 8; i < kMaxStations; ++i) {
      Front->rRcol[i]->deactivate();
      for (int c = 1; c <= 3; ++c) Front->cell[i][c]->deactivate();
    }
  } else {
    RowTexts(this, kRows11);
    for (int i = 8; i < kMaxStations; ++i) {
      Front->rRcol[i]->activate();
      Front->cell[i][2]->activate();
      if (!D_model->value()) {
        Front->cell[i][1]->activate();
        Front->cell[i][3]->activate();
      }
    }
  }
  Front->redraw();
  Rear->redraw();
}

void TirrovelGUI::rRcolumn() {
  const int k = PT->value();
  SetActive(Rear, !(k >= 0 && k <= 4));
  const bool eight = EightRows(k);
  RowTexts(this, eight ? kRows8 : kRows11);
  for (int i = 8; i < kMaxStations; ++i)
    for (int c = 1; c <= 3; ++c) SetActive(Front->cell[i][c], !eight);
}

void TirrovelGUI::cb_PT(Fl_Choice* w, void*) { Owner(w)->SetGui(); }

void TirrovelGUI::cb_D_model(Fl_Check_Button* w, void*) {
  TirrovelGUI* g = Owner(w);
  const bool automatic = g->D_model->value();
  for (int i = 0; i < kMaxStations; ++i)
    for (Spreadsheet* t : {g->Front, g->Rear})
      for (int c : {1, 3}) SetActive(t->cell[i][c], !automatic);
  g->Front->redraw();
  g->Rear->redraw();
}

void TirrovelGUI::cb_CDfrom(Fl_Choice* w, void*) {
  TirrovelGUI* g = Owner(w);
  const int item = g->CDfrom->value();
  if (item < 0) return;
  SetActive(g->AnalyticGroup, item == 0);
  SetActive(g->XfoilGroup, item != 0);
}
