// The analysed blade in the window: the line above the report, the
// delivery and shaft power inputs, and the Performance page.
#include <gtest/gtest.h>

#include "gui_window.h"
#include "io/DataFile.h"
#include "testing.h"

namespace {

class PerformanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g = &MainGui();
    In = DefaultInput();
    g->Data2Gui();
    g->Shaft_chk->value(0);
    g->Deliver_chk->value(0);
    g->Performance->Over->value(0);
    Answer() = DialogAnswer();
  }
  std::string CheckLine() const { return g->CheckLine->label() ? g->CheckLine->label() : ""; }

  TirrovelGUI* g = nullptr;
  CapturedNotices notices;
};

}  // namespace

TEST_F(PerformanceTest, ComputeShowsTheAnalysedBladeBesideTheDesign) {
  struct {
    int type;  // row of the type menu
    size_t geometryCurves;
  } const cases[] = {{0, 2}, {6, 4}};  // S2: one rotor; D8: chord and angle of both
  for (const auto& c : cases) {
    g->PT->value(c.type);
    Press(g->PT);
    Press(g->Compute);
    EXPECT_EQ(CheckLine().rfind("Analysed: T ", 0), 0u) << CheckLine();
    EXPECT_NE(CheckLine().find("tip Mach 0.93"), std::string::npos) << CheckLine();
    EXPECT_EQ(g->Performance->Geometry->Curves().size(), c.geometryCurves);
    // The default range: J from 0 to zero thrust, 41 points and the header.
    EXPECT_EQ(g->Performance->Table->size(), 42);
    const auto& thrust = g->Performance->Loads->Curves()[0].y;
    EXPECT_GT(thrust.front(), 0);
    EXPECT_NEAR(thrust.back(), 0, 1e-6 * thrust.front());
  }
}

TEST_F(PerformanceTest, RangesAnalyseAndSaveAsCsv) {
  Press(g->Compute);
  PerformancePage* p = g->Performance;
  p->Over->value(2);  // V [m/s]
  p->From->value(10);
  p->To->value(50);
  p->Step->value(10);
  Press(p->AnalyseButton);
  EXPECT_EQ(p->Table->size(), 6);
  EXPECT_STREQ(p->Table->text(6), "0.500\t50.00\t-11.5\t-43\t0.000");  // past the windmill point
  Answer().path = "curves.csv";
  Press(p->SaveCsv);
  const std::string csv = ReadFile("curves.csv");
  EXPECT_EQ(csv.substr(0, csv.find('\n')), "J,V_m_s,n_1_s,T_N,Q_Nm,P_W,CT,CP,eta");
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 6);
  EXPECT_EQ(Answer().request.name, "case_performance.csv");
  p->Step->value(0);
  Press(p->AnalyseButton);
  ASSERT_EQ(notices.texts.size(), 1u);
  EXPECT_NE(notices.texts[0].find("The range needs"), std::string::npos);
  EXPECT_EQ(p->Table->size(), 6) << "a wrong range keeps the curves";
}

// "V [m/s]" is one item of the range menu, not a submenu; choosing it
// offers a range around the design's speed and draws the curves over V.
TEST_F(PerformanceTest, RangeOverVIsOneItemAroundTheDesignSpeed) {
  Press(g->Compute);
  PerformancePage* p = g->Performance;
  ASSERT_EQ(p->Over->size(), 4) << "three items and the menu's end";
  EXPECT_STREQ(p->Over->text(2), "V [m/s]");
  p->Over->value(2);
  p->Over->do_callback();
  EXPECT_EQ(p->From->value(), 20);
  EXPECT_EQ(p->To->value(), 60);
  Press(p->AnalyseButton);
  ASSERT_EQ(p->Table->size(), 22);
  EXPECT_EQ(std::string(p->Table->text(2)).substr(0, 11), "0.200\t20.00");
  EXPECT_EQ(std::string(p->Table->text(22)).substr(0, 11), "0.600\t60.00");
  p->Over->value(0);
  p->Over->do_callback();
}

TEST_F(PerformanceTest, DeliverAndShaftPowerFromTheForm) {
  g->V_in->value(30);
  g->Treq_in->value(1000);
  g->Deliver_chk->value(1);
  Press(g->Compute);
  EXPECT_NE(CheckLine().find("Analysed: T 99"), std::string::npos) << CheckLine();
  EXPECT_NE(CheckLine().find("correction"), std::string::npos) << CheckLine();
  EXPECT_EQ(g->Treq_in->value(), 1000) << "the form keeps the requirement";
  EXPECT_EQ(In.TreqPfly, 1000);
  g->Shaft_chk->value(1);
  g->Pshaft_in->value(1e6);  // far beyond what this blade can take
  Press(g->Compute);
  EXPECT_NE(CheckLine().find("The shaft power of 1000000.0 W was not reached"), std::string::npos) << CheckLine();
  EXPECT_EQ(g->CheckLine->labelcolor(), FL_RED);
  // Both settings are part of the case and its file.
  Answer().path = "shaft.dat";
  Press(g->SaveData);
  Input read = DefaultInput();
  ASSERT_TRUE(ReadInputData("shaft.dat", read));
  EXPECT_TRUE(read.ShaftGiven && read.Deliver);
  EXPECT_EQ(read.Pshaft, 1e6f);
}

// Export blade: the file type follows the extension; without a design or
// with an unknown extension the user is told what to do.
TEST_F(PerformanceTest, ExportBladeByExtension) {
  Prop = Propeller();
  Answer().path = "never.step";
  Press(g->ExportBlade);
  EXPECT_EQ(Answer().asked, 0);
  ASSERT_EQ(notices.texts.size(), 1u);
  EXPECT_NE(notices.texts[0].find("press Compute first"), std::string::npos);
  Press(g->Compute);
  for (const char* name : {"blades.step", "blades.STL", "blades.csv", "blades.obj"}) {
    notices.texts.clear();
    Answer().path = name;
    Press(g->ExportBlade);
    EXPECT_EQ(Answer().request.name, "case_blades.step");
    const std::string bytes = ReadFile(name);
    const std::string file = name;
    EXPECT_TRUE(file != "blades.step" || bytes.find("'blade 2'") != std::string::npos);
    EXPECT_TRUE(file != "blades.STL" || bytes.rfind("Tirrovel blades, units: mm", 0) == 0);
    EXPECT_TRUE(file != "blades.csv" || bytes.rfind("rotor,section,r_mm,r_R", 0) == 0);
    if (std::string(name) == "blades.obj") {
      EXPECT_FALSE(Exists(name));
      ASSERT_EQ(notices.texts.size(), 1u);
      EXPECT_NE(notices.texts[0].find("ending in .step or .stp"), std::string::npos);
    } else {
      EXPECT_TRUE(notices.texts.empty()) << notices.All();
    }
  }
}
