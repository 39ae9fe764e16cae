/*
 * Compares the command scripts that an XFOIL object builds with the expected text, and feeds
 * hand-written polar and log files to the functions that read XFOIL's output. The script tests set
 * a few public fields, such as Re, Ma and Thick, so the expected text also pins the defaults of
 * the fields they leave alone. The reader tests first write their file into the working directory
 * and then read it back. Each test has file names of its own, so the tests don't depend on the
 * order they run in.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "testing.h"
#include "xfoil/Xfoil.h"

namespace {
// Ends every entry with a newline, the last one too, so an empty entry becomes a blank line: "G",
// "" gives "G\n\n". In a script that blank line is a bare Enter, which XFOIL takes as leaving a
// menu or accepting what it proposes, so a lost one would shift every later command.
std::string Lines(std::initializer_list<const char*> lines) {
  std::string s;
  for (const char* l : lines) s += std::string(l) + "\n";
  return s;
}
}  // namespace

TEST(XfoilScript, AnalysisAtALiftCoefficient) {
  XFOIL x;
  x.Re = 386000;
  x.Ma = 0.1;
  // The whole script is compared, because XFOIL reads it as typed input and the order matters. The
  // target "c 0.5" comes four times: before VISC, after ITER, after INIT and after PACC. Polar
  // accumulation is switched on only before the last one, so the earlier solutions don't land in
  // XfoilData.dat. The blank line after that file name declines the dump file.
  EXPECT_EQ(x.AnalyzScript(false, 0.5, "NACA 0012", "XfoilData.dat"), Lines({"PLOP",
                                                                             "G",
                                                                             "",
                                                                             "NACA 0012",
                                                                             "PPAR",
                                                                             "N",
                                                                             "160",
                                                                             "P",
                                                                             "0.8",
                                                                             "T",
                                                                             "0.8",
                                                                             "R",
                                                                             "0.1",
                                                                             "",
                                                                             "",
                                                                             "GDES",
                                                                             "TGAP",
                                                                             "0",
                                                                             "0.9",
                                                                             "X",
                                                                             "",
                                                                             "",
                                                                             "PANE",
                                                                             "MDES",
                                                                             "1",
                                                                             "EXEC",
                                                                             "",
                                                                             "PANE",
                                                                             "OPER",
                                                                             "VPAR",
                                                                             "N",
                                                                             "9",
                                                                             "VACC",
                                                                             "0.001",
                                                                             "",
                                                                             "c 0.5",
                                                                             "VISC 386000",
                                                                             "MACH 0.1",
                                                                             "ITER",
                                                                             "40",
                                                                             "c 0.5",
                                                                             "INIT",
                                                                             "c 0.5",
                                                                             "PACC",
                                                                             "XfoilData.dat",
                                                                             "",
                                                                             "c 0.5",
                                                                             "PACC",
                                                                             "y",
                                                                             "",
                                                                             "",
                                                                             "QUIT"}));
  // The first argument chooses the target: true sends "a 2.5" where false sent "c". The second
  // check makes sure that no lift command is left at any of the places where the target is
  // repeated.
  const std::string byAlfa = x.AnalyzScript(true, 2.5, "LOAD foil.dat", "p.dat");
  EXPECT_NE(byAlfa.find("\na 2.5\nVISC"), std::string::npos);
  EXPECT_EQ(byAlfa.find("c 2.5"), std::string::npos);
}

TEST(XfoilScript, GeometryScripts) {
  XFOIL x;
  // Both blocks come from the object itself, so this test checks where they stand in each script,
  // not what they say. They are built before Thick changes and also serve for f, which has the
  // same defaults.
  const std::string blocks = x.PparBlock() + x.GapBlock();
  EXPECT_EQ(x.ModifyAirfoilScript("NACA 0012", "out.dat"),
            "PLOP\nG\n\nNACA 0012\nNAME\n\n" + blocks +
                "GDES\nTSET\n\n\n\n\nHIGH\n\n\n\n\nCADD\n\n\n\nEXEC\n\nPANE\nNAME\n\nSAVE out.dat\nY\nQUIT\n");
  // An unset thickness leaves four blank lines after TSET. With 0.1 set, the number and two blank
  // lines follow instead, while HIGH keeps its four.
  x.Thick = 0.1;
  EXPECT_NE(x.ModifyAirfoilScript("NACA 0012", "o").find("TSET\n0.1\n\n\nHIGH\n\n\n\n\nCADD"), std::string::npos);
  XFOIL f;
  EXPECT_NE(f.FlapScript("NACA 0012", "o").find("GDES\nFLAP\n0.8\n999\n0.5\n0\nCADD\n"), std::string::npos);
  EXPECT_EQ(f.MakeAirfoilScript("NACA 2412", "a.dat"),
            "PLOP\nG\n\nNACA 2412\nNAME\n\n" + blocks + "PANE\nSAVE a.dat\nY\nQUIT\necho" + "a.dat\n");
  // The blocks come after the mixed foil is named, so they act on the result and not on a.dat or
  // b.dat. The 0.5 is the default share.
  EXPECT_EQ(f.MixingScript("a.dat", "b.dat", "m.dat"),
            "PLOP\nG\n\nINTE\nF\na.dat\nF\nb.dat\n0.5\nm.dat\n" + blocks + "PANE\nNAME\n\nSAVE m.dat\nY\nQUIT\n");
}

TEST(XfoilScript, PrintParams) {
  XFOIL x;
  std::ostringstream os;
  x.PrintParams(os);
  const std::string s = os.str();
  EXPECT_EQ(s.substr(0, 8), "Gap = 0\n");
  EXPECT_EQ(s.substr(s.size() - 15), "XfoilIter = 40\n");
  // Checks the order of the neighbouring lines and the padding that lines up their equals signs.
  EXPECT_NE(s.find("\nFilt  = 1\nNcrit = 9\nVacc  = 0.001\nRe    = 200000\nMa    = 0\n"), std::string::npos);
}

TEST(XfoilOutput, PolarFile) {
  const std::string header =
      "\n       XFOIL         Version 6.99\n\n Calculated polar for: NACA 0012\n\n"
      "   alpha    CL        CD       CDp       CM     Top_Xtr  Bot_Xtr\n"
      "  ------ -------- --------- --------- -------- -------- --------\n";
  // The seven numbers all differ, so a mix-up of columns shows: CD is the third, and CM the fifth,
  // after CDp.
  WriteFile("polar.dat", header + "   2.013   0.5000   0.00612   0.00201  -0.0512   0.5123   0.9876\n");
  XFOIL x;
  ASSERT_TRUE(x.GetData("polar.dat"));
  EXPECT_DOUBLE_EQ(x.Alfa, 2.013);
  EXPECT_DOUBLE_EQ(x.CD, 0.00612);
  EXPECT_DOUBLE_EQ(x.CM, -0.0512);
  EXPECT_DOUBLE_EQ(x.BotXtr, 0.9876);

  WriteFile("empty_polar.dat", header);
  XFOIL y;
  // A marker value: it has to survive each failed read below.
  y.Alfa = 7;
  EXPECT_FALSE(y.GetData("empty_polar.dat"));
  EXPECT_EQ(y.Alfa, 7);
  EXPECT_FALSE(y.GetData("no_polar.dat"));
  // This row starts well and breaks at its third column. Alfa must stay 7 and not become 2.013, so
  // a failed read may not keep the part it understood.
  WriteFile("broken_polar.dat", header + "   2.013   0.5000   oops\n");
  EXPECT_FALSE(y.GetData("broken_polar.dat"));
  EXPECT_EQ(y.Alfa, 7);
}

TEST(XfoilOutput, PolarOfASweep) {
  const std::string header =
      "\n Calculated polar for: NACA 0012\n\n"
      "   alpha    CL        CD       CDp       CM     Top_Xtr  Bot_Xtr\n"
      "  ------ -------- --------- --------- -------- -------- --------\n";
  WriteFile("sweep.dat", header +
                             "   0.423   0.0500   0.00780   0.00165   0.0008   0.8014   0.8699\n"
                             "   1.623   0.2000   0.00859   0.00177   0.0009   0.6724   0.9324\n");
  Polar rows;
  ASSERT_TRUE(XFOIL::GetPolar("sweep.dat", rows));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_DOUBLE_EQ(rows[1].alfa, 1.623);
  EXPECT_DOUBLE_EQ(rows[1].cl, 0.2);
  EXPECT_DOUBLE_EQ(rows[1].cd, 0.00859);
  // A header without rows counts as a failure, the same as a missing file.
  WriteFile("empty_sweep.dat", header);
  EXPECT_FALSE(XFOIL::GetPolar("empty_sweep.dat", rows));
  EXPECT_FALSE(XFOIL::GetPolar("no_sweep.dat", rows));

  XFOIL x;
  x.Re = 300000;
  // The first point is solved alone after INIT, before PACC, to give the sweep a converged start.
  // CSEQ then repeats it with accumulation on, so 0.15, 0.2 and 0.25 can all reach the polar file.
  const std::string s = x.SweepScript(false, 0.15, 0.25, 0.05, "NACA 0012", "p.dat");
  EXPECT_NE(s.find("\nc 0.15\nINIT\nc 0.15\nPACC\np.dat\n\nCSEQ 0.15 0.25 0.05\nPACC\n"), std::string::npos) << s;
  EXPECT_EQ(s.substr(s.size() - 5), "QUIT\n");
  // A downward sweep keeps the sign of its step: 0 to -12 by -0.5 is 25 angles.
  const std::string a = x.SweepScript(true, 0, -12, -0.5, "NACA 0012", "p.dat");
  EXPECT_NE(a.find("\na 0\nINIT\na 0\nPACC\np.dat\n\nASEQ 0 -12 -0.5\nPACC\n"), std::string::npos) << a;
}

TEST(XfoilOutput, LogFailureLines) {
  std::string log;
  for (int i = 1; i <= 60; ++i)
    log += (i == 40 || i == 52) ? " VISCAL:  Local speed too large. Compressibility corrections invalid.\n" : " line\n";
  WriteFile("run.log", log);
  XFOIL x;
  int nFail = -1;
  std::string text = "0";
  x.Convergence("run.log", nFail, text);
  EXPECT_EQ(nFail, 2);
  std::istringstream lines(text);
  std::string first, second, third;
  std::getline(lines, first);
  std::getline(lines, second);
  std::getline(lines, third);
  EXPECT_EQ(first.substr(first.size() - 4), "(40)");
  EXPECT_EQ(second.substr(second.size() - 4), "(52)");
  // The log ends with a newline, and the empty piece after it is counted too: 60 + 1 = 61.
  EXPECT_EQ(third, "nr of log lines: 61");

  // nFail still holds 2 here, so the 0 shows that it is reset. A missing log therefore reads like
  // one without failures, and the count alone can't tell the two apart.
  x.Convergence("missing.log", nFail, text);
  EXPECT_EQ(nFail, 0);
  DelFile("missing.log");  // nothing to remove: no error
  DelFile("run.log");
  EXPECT_FALSE(Exists("run.log"));
}
