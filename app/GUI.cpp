// Building the main window: five pages over the design case.
#include "app/GUI.h"
#include "app/ReportView.h"
#include "xfoil/Batch.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_RGB_Image.H>

#include <cstring>

Input In;
Propeller Prop;
std::string print;

namespace {

Fl_Value_Input* Value(int x, int y, int w, int h, const char* label, double initial) {
  Fl_Value_Input* v = new Fl_Value_Input(x, y, w, h, label);
  v->value(initial);
  return v;
}

void Unit(int x, int y, int w, int h, const char* text) { new Fl_Box(x, y, w, h, text); }

Fl_Button* BoldButton(int x, int y, int w, int h, const char* label) {
  Fl_Button* b = new Fl_Button(x, y, w, h, label);
  b->labelfont(FL_HELVETICA_BOLD);
  return b;
}

Fl_Round_Button* Radio(int x, int y, int w, int h, const char* label) {
  Fl_Round_Button* r = new Fl_Round_Button(x, y, w, h, label);
  r->type(FL_RADIO_BUTTON);
  r->down_box(FL_ROUND_DOWN_BOX);
  return r;
}

Fl_Check_Button* Check(int x, int y, int w, int h, const char* label, bool on) {
  Fl_Check_Button* c = new Fl_Check_Button(x, y, w, h, label);
  c->down_box(FL_DOWN_BOX);
  c->value(on);
  return c;
}

Fl_Group* Page(const char* label, int labelSize) {
  Fl_Group* g = new Fl_Group(0, 20, 650, 440, label);
  if (labelSize) g->labelsize(labelSize);
  return g;
}

}  // namespace

TirrovelGUI::TirrovelGUI() {
  Params = new Param[kParams]();
  OutBuffer = new Fl_Text_Buffer(0, 1024);

  MainWindow = new Fl_Double_Window(650, 460, "Tirrovel 4.1");
  MainWindow->user_data(this);
  Tabs = new Fl_Tabs(-5, 0, 655, 460);

  Fl_Group* data = Page("Data", 15);
  Treq_rb = Radio(20, 40, 20, 20, "Treq");
  Pfly_rb = Radio(20, 70, 20, 20, "Pfly");
  Treq_in = Value(75, 41, 80, 20, nullptr, 100);
  Pfly_in = Value(75, 70, 80, 20, nullptr, 10000);
  V_in = Value(210, 40, 80, 20, "V", 40);
  n_in = Value(210, 70, 80, 20, "n", 100);
  Dprop_in = Value(380, 40, 80, 20, "Dprop", 1);
  Dspin_in = Value(380, 70, 80, 20, "Hub ratio", 0.1);
  Dspin_in->labelsize(12);
  rho_in = Value(515, 40, 80, 20, "\xcf\x81", 1.225);  // rho
  nu_in = Value(515, 70, 80, 20, "\xce\xbc", 1.46e-5);  // mu, the viscosity's symbol on the form
  PT = new Fl_Choice(120, 105, 275, 20, "Propeller Type");
  PT->down_box(FL_BORDER_BOX);
  for (const char* item : {"Single Propeller 2-Blades", "Single Propeller 3-Blades", "Single Propeller 4-Blades",
                           "Single Propeller 6-Blades", "Single Propeller 8-Blades",
                           "Contra Rotating Propeller 4-Blades", "Contra Rotating Propeller 8-Blades",
                           "Contra Rotating Propeller 12-Blades"})
    PT->add(item);
  PT->value(0);
  PT->callback((Fl_Callback*)cb_PT);
  D_model = Check(445, 105, 20, 20, "Set cd Automatically", false);
  D_model->callback((Fl_Callback*)cb_D_model);
  Shaft_chk = Check(20, 132, 20, 20, "Shaft power", false);
  Pshaft_in = Value(130, 132, 80, 20, nullptr, 10000);
  Unit(210, 132, 15, 20, "W");
  Deliver_chk = Check(260, 132, 20, 20, "Deliver the required thrust", false);
  Compute = BoldButton(145, 425, 100, 20, "Compute");
  Compute->labelcolor(1);
  Compute->callback((Fl_Callback*)cb_Compute);
  ReadData = BoldButton(280, 425, 100, 20, "Read Data");
  ReadData->callback((Fl_Callback*)cb_ReadData);
  SaveData = BoldButton(415, 425, 100, 20, "Save Data");
  SaveData->callback((Fl_Callback*)cb_SaveData);
  Study = BoldButton(530, 425, 100, 20, "Study...");
  Study->callback((Fl_Callback*)cb_Study);
  Unit(595, 39, 35, 20, "kg/m3");
  Unit(155, 40, 15, 20, "N");
  Unit(155, 70, 15, 20, "W");
  Unit(290, 40, 30, 20, "m/s");
  Unit(290, 70, 30, 20, "1/s");
  Unit(460, 40, 20, 20, "m");
  Unit(460, 70, 20, 20, "-");
  Unit(595, 70, 35, 20, "m2/s");
  Front = new Spreadsheet(30, 180, 283, 243, "Front Propeller");
  Front->align(FL_ALIGN_TOP_LEFT);
  Front->SetSize(11, 4, data);
  Rear = new Spreadsheet(340, 180, 283, 243, "Rear Propeller");
  Rear->align(FL_ALIGN_TOP_LEFT);
  Rear->SetSize(11, 4, data);
  rRcolumn();
  // Growing the window gives its room to the two tables.
  data->resizable(new Fl_Box(30, 180, 593, 243));
  data->end();

  Fl_Group* drag = Page("Profile Drag", 15);
  drag->hide();
  CDfrom = new Fl_Choice(80, 40, 230, 20, "cd from:");
  CDfrom->down_box(FL_BORDER_BOX);
  CDfrom->add("Analitical");
  CDfrom->add("Xfoil (time consuming!!!)");
  CDfrom->value(0);
  CDfrom->callback((Fl_Callback*)cb_CDfrom);
  dcl_dalfa_in = Value(375, 40, 80, 20, "dcl/dalfa", 5.7);
  AnalyticGroup = new Fl_Group(0, 75, 650, 190);
  A_const_in = Value(85, 90, 80, 20, "A_const", 1e8);
  A_exp_in = Value(230, 90, 80, 20, "A_exp", -2.08);
  A_shift_in = Value(375, 90, 80, 20, "A_shift", 0.012);
  B_const_in = Value(85, 125, 80, 20, "B_const", 1e12);
  B_exp_in = Value(230, 125, 80, 20, "B_exp", -3.06);
  B_shift_in = Value(375, 125, 80, 20, "B_shift", -0.004);
  C_const_in = Value(85, 160, 80, 20, "C_const", 3.8);
  C_exp_in = Value(230, 160, 80, 20, "C_exp", -0.49);
  C_shift_in = Value(375, 160, 80, 20, "C_shift", 0);
  ReMin_in = Value(85, 205, 80, 20, "ReMin", 200000);
  ReMax_in = Value(230, 205, 80, 20, "ReMax", 5000000);
  n_Re_in = Value(375, 205, 80, 20, "n_Re", 10);
  CL_Min_in = Value(85, 240, 80, 20, "CL_Min", 0);
  CL_Max_in = Value(230, 240, 80, 20, "CL_Max", 1.2);
  n_CL_in = Value(375, 240, 80, 20, "n_CL", 6);
  CD_Model = BoldButton(490, 205, 100, 20, "CD_Model");
  CD_Model->labelsize(13);
  CD_Model->callback((Fl_Callback*)cb_CD_Model);
  AnalyticGroup->resizable(new Fl_Box(640, 255, 1, 1));  // grows with the page, its inputs do not
  AnalyticGroup->end();
  XfoilGroup = new Fl_Group(0, 295, 650, 165);
  NACA_rb = Radio(40, 320, 20, 20, nullptr);
  File_rb = Radio(40, 355, 20, 20, nullptr);
  NACA_in = new Fl_Input(125, 321, 100, 20, "NACA");
  NACA_in->value("0012");
  AirfoilFile_in = new Fl_Input(125, 355, 400, 20, "Airfoil file");
  AirfoilFile_in->labelsize(13);  // clear of its radio button
  Fl_Button* browse = BoldButton(535, 355, 100, 20, "Browse...");
  browse->labelsize(13);
  browse->callback((Fl_Callback*)cb_Browse);
  browse->tooltip("Choose the airfoil coordinate file");
  XfoilJobs_in = Value(125, 395, 50, 20, "Runs at once", ProcessorCount());
  XfoilJobs_in->labelsize(13);
  XfoilJobs_in->range(1, 256);
  XfoilJobs_in->step(1);
  XfoilCache_chk = Check(200, 395, 20, 20, "Keep XFOIL results in a cache", true);
  XfoilGroup->resizable(new Fl_Box(640, 450, 1, 1));
  XfoilGroup->end();
  XfoilGroup->deactivate();
  drag->resizable(new Fl_Box(640, 450, 1, 1));  // the page keeps its layout
  drag->end();

  Fl_Group* convergence = Page("Convergence", 0);
  convergence->hide();
  dw_in = Value(77, 90, 50, 20, "dw", 1);
  dJ_in = Value(77, 130, 50, 20, "dJ", 1);
  dP_in = Value(77, 170, 50, 20, "dP", 1);
  Vcritical_in = Value(77, 215, 50, 20, "Vcritical", 340);
  Unit(125, 215, 30, 20, "m/s");
  Unit(125, 170, 30, 20, "W");
  MaxIter_in = Value(77, 45, 50, 20, "Max Iter", 50);
  convergence->resizable(new Fl_Box(640, 450, 1, 1));
  convergence->end();

  OutputTab = Page("Output", 15);
  OutputTab->hide();
  SaveResults = BoldButton(10, 420, 110, 20, "Save Results");
  SaveResults->callback((Fl_Callback*)cb_SaveResults);
  Visual = BoldButton(130, 420, 100, 20, "Visualise");
  Visual->callback((Fl_Callback*)cb_Visual);
  ExportBlade = BoldButton(240, 420, 120, 20, "Export blade...");
  ExportBlade->callback((Fl_Callback*)cb_ExportBlade);
  CheckLine = new Fl_Box(3, 24, 645, 34);
  CheckLine->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_WRAP | FL_ALIGN_CLIP);
  CheckLine->labelsize(12);
  OutputText = new ReportView(3, 60, 645, 344);
  OutputText->textsize(12);
  OutputText->textfont(FL_COURIER);  // the report's columns line up in a fixed-width font
  OutputText->labelfont(FL_COURIER);
  OutputText->labelsize(12);
  ShowOutput_chk = Check(380, 420, 20, 20, "Show Output automatically", true);
  OutputTab->resizable(OutputText);
  OutputTab->end();

  Performance = new PerformancePage(0, 20, 650, 440);
  Performance->hide();
  Performance->SaveCsv->callback((Fl_Callback*)cb_SaveCurves);

  Tabs->end();
  Tabs->resizable(data);
  Treq_rb->setonly();
  NACA_rb->setonly();
  MainWindow->end();
  MainWindow->resizable(Tabs);
  MainWindow->size_range(650, 460);
  MainWindow->callback(cb_Close);
  SetTooltips();
  MarkSaved();
}

void TirrovelGUI::SetTooltips() {
  struct {
    Fl_Widget* widget;
    const char* tip;
  } const tips[] = {
      {Treq_rb, "The required thrust is given"},
      {Pfly_rb, "The available flight power is given"},
      {Treq_in, "Required thrust [N]"},
      {Pfly_in, "Flight power: thrust times flight speed [W]"},
      {V_in, "Flight speed [m/s]"},
      {n_in, "Rotational speed [1/s]"},
      {Dprop_in, "Propeller diameter [m]"},
      {Dspin_in, "Hub ratio [-]: spinner diameter / propeller diameter"},
      {rho_in, "Air density [kg/m3]"},
      {nu_in, "Kinematic viscosity of the air [m2/s]"},
      {PT, "Propeller type: single propeller or contra-rotating pair, and the number of blades"},
      {D_model, "Set the angles of attack and drag coefficients from the drag source"},
      {Compute, "Compute: design the propeller (Ctrl+Return)"},
      {ReadData, "Read Data: read a design data file (Ctrl+O)"},
      {SaveData, "Save Data: save the design case to a file (Ctrl+S)"},
      {Study, "Study: design this case over ranges of diameter, rotational speed and types"},
      {Front, "Front propeller: r/R station radius / tip radius [-], \xce\xb1 angle of attack [deg], "
              "cl lift coefficient [-], cd drag coefficient [-]"},
      {Rear, "Rear propeller (contra-rotating types): r/R [-], \xce\xb1 angle of attack [deg], "
             "cl lift coefficient [-], cd drag coefficient [-]"},
      {CDfrom, "Source of the profile drag: the analytical model or XFOIL runs"},
      {dcl_dalfa_in, "Lift curve slope dcl/dalfa [1/rad]"},
      {A_const_in, "Drag model: A = A_const Re^A_exp + A_shift, the cl^2 term [-]"},
      {A_exp_in, "Drag model: exponent of Re in A [-]"},
      {A_shift_in, "Drag model: shift of A [-]"},
      {B_const_in, "Drag model: B = B_const Re^B_exp + B_shift, the cl term [-]"},
      {B_exp_in, "Drag model: exponent of Re in B [-]"},
      {B_shift_in, "Drag model: shift of B [-]"},
      {C_const_in, "Drag model: C = C_const Re^C_exp + C_shift, the constant term [-]"},
      {C_exp_in, "Drag model: exponent of Re in C [-]"},
      {C_shift_in, "Drag model: shift of C [-]"},
      {ReMin_in, "Drag table: smallest Reynolds number [-]"},
      {ReMax_in, "Drag table: largest Reynolds number [-]"},
      {n_Re_in, "Drag table: number of Reynolds numbers [-]"},
      {CL_Min_in, "Drag table: smallest lift coefficient [-]"},
      {CL_Max_in, "Drag table: largest lift coefficient [-]"},
      {n_CL_in, "Drag table: number of lift coefficients [-]"},
      {CD_Model, "CD_Model: write the drag model table to a file"},
      {NACA_rb, "Use a NACA airfoil"},
      {File_rb, "Use an airfoil coordinate file"},
      {NACA_in, "NACA designation: 4 or 5 digits"},
      {AirfoilFile_in, "Airfoil coordinate file for XFOIL"},
      {dw_in, "Tolerance of the displacement velocity ratio w [-]"},
      {dJ_in, "Tolerance of the wake advance ratio Jw [-]"},
      {dP_in, "Tolerance of the shaft power [W]"},
      {Vcritical_in, "Speed of sound: sections faster than this are reported [m/s]"},
      {MaxIter_in, "Largest number of iterations of each loop (1 to 200)"},
      {SaveResults, "Save Results: save the report to a text file (Ctrl+Shift+S)"},
      {Visual, "Visualise: show the blades in 3D"},
      {ExportBlade, "Export the blades for manufacture: STEP solids (.step), an STL mesh (.stl) or the section "
                    "table (.csv), in mm"},
      {OutputText, "The design report: select and copy with the mouse or Ctrl+A, Ctrl+C"},
      {ShowOutput_chk, "Bring this page to the front after every Compute"},
      {Shaft_chk, "The engine's shaft power is given: the thrust (or flight power) is found so that the "
                  "propeller takes it"},
      {Pshaft_in, "The engine's shaft power [W]"},
      {Deliver_chk, "Repeat the design with a corrected requirement until the analysed blade delivers the "
                    "required thrust (or takes the shaft power) within 0.5 %"},
      {CheckLine, "The designed blade analysed at the design point, against the design's own figures"},
      {XfoilJobs_in, "XFOIL analyses run at the same time (one per processor is fastest)"},
      {XfoilCache_chk, "Take XFOIL points computed before from the cache (~/.cache/tirrovel) instead of running "
                       "XFOIL again"},
  };
  for (const auto& t : tips) t.widget->tooltip(t.tip);
  for (Spreadsheet* table : {Front, Rear})
    for (size_t r = 0; r < table->rRcol.size(); ++r) {
      table->rRcol[r]->tooltip("r/R: station radius / tip radius [-]");
      table->cell[r][1]->tooltip("Angle of attack [deg]");
      table->cell[r][2]->tooltip("Lift coefficient cl [-]");
      table->cell[r][3]->tooltip("Drag coefficient cd [-]");
    }
}

void TirrovelGUI::show(int argc, char** argv) {
  Fl_Pixmap icon(Tirrovel_xpm_16);
  Fl_RGB_Image rgb(&icon, 0);
  MainWindow->icon(&rgb);
  MainWindow->xclass("Tirrovel");
  MainWindow->show(argc, argv);
}

TirrovelGUI* Owner(Fl_Widget* w) { return static_cast<TirrovelGUI*>(w->top_window()->user_data()); }

bool StartupArguments(int argc, char** argv, int firstOwn, std::string& caseFile, std::string& message) {
  const int own = argc - firstOwn;
  if (own <= 0) return true;
  if (own == 1) {
    caseFile = argv[firstOwn];
    return true;
  }
  message = "Wrong number of arguments: " + std::to_string(argc) + "\nDon't know what to do, ending Tirrovel.exe";
  return false;
}
