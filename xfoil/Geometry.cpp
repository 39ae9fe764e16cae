// XFOIL scripts that build or change an airfoil and save its coordinates.
#include <ostream>

#include "toolkit/convert.h"
#include "xfoil/Xfoil.h"

namespace {

// A value of the TSET/HIGH prompts; 0 is answered by an empty line, which
// keeps XFOIL's current value.
std::string Prompt(double value) {
  if (value == 0) return "\n\n";
  return std::string(d2Cstr(value)) + "\n";
}

std::string SaveTail(const std::string& outFile) { return "SAVE " + outFile + "\nY\nQUIT\n"; }

}  // namespace

std::string XFOIL::MakeAirfoilScript(const std::string& foil, const std::string& outFile) {
  return "PLOP\nG\n\n" + foil + "\nNAME\n\n" + PparBlock() + GapBlock() + "PANE\n" + SaveTail(outFile) + "echo" +
         outFile + "\n";
}

std::string XFOIL::MixingScript(const std::string& foil1, const std::string& foil2, const std::string& outFile) {
  return "PLOP\nG\n\nINTE\nF\n" + foil1 + "\nF\n" + foil2 + "\n" + d2Cstr(FoilMix) + "\n" + outFile + "\n" +
         PparBlock() + GapBlock() + "PANE\nNAME\n\n" + SaveTail(outFile);
}

std::string XFOIL::ModifyAirfoilScript(const std::string& foil, const std::string& outFile) {
  std::string s = "PLOP\nG\n\n" + foil + "\nNAME\n\n" + PparBlock() + GapBlock();
  s += "GDES\nTSET\n" + Prompt(Thick) + Prompt(Camber);
  s += "HIGH\n" + Prompt(ThickPos) + Prompt(CamberPos);
  s += "CADD\n\n\n\nEXEC\n\nPANE\nNAME\n\n" + SaveTail(outFile);
  return s;
}

std::string XFOIL::FlapScript(const std::string& foil, const std::string& outFile) {
  std::string s = "PLOP\nG\n\n" + foil + "\nNAME\n\n" + PparBlock() + GapBlock();
  s += std::string("GDES\nFLAP\n") + d2Cstr(FlapX) + "\n999\n";
  s += std::string(d2Cstr(FlapYt)) + "\n";
  s += std::string(d2Cstr(FlapDefl)) + "\n";
  s += "CADD\n\n\n\nEXEC\n\nPANE\nNAME\n\n" + SaveTail(outFile);
  return s;
}

int XFOIL::MakeAirfoil(std::string foil, std::string outFile) {
  return Run(MakeAirfoilScript(foil, outFile), "XfoilMake.log");
}

int XFOIL::Mixing(std::string foil1, std::string foil2, std::string outFile) {
  return Run(MixingScript(foil1, foil2, outFile), "XfoilMixing.log");
}

int XFOIL::ModifyAirfoil(std::string foil, std::string outFile) {
  return Run(ModifyAirfoilScript(foil, outFile), "XfoilModify.log");
}

int XFOIL::Flap(std::string foil, std::string outFile) { return Run(FlapScript(foil, outFile), "Xfoil.log"); }

std::ostream& XFOIL::PrintParams(std::ostream& os) {
  os << "Gap = " << Gap << std::endl;
  os << "GapBlend = " << GapBlend << std::endl;
  os << "FoilMix = " << FoilMix << std::endl;
  os << "PparN = " << PparN << std::endl;
  os << "PparP = " << PparP << std::endl;
  os << "PparT = " << PparT << std::endl;
  os << "PparR = " << PparR << std::endl;
  os << "Filt  = " << Filt << std::endl;
  os << "Ncrit = " << Ncrit << std::endl;
  os << "Vacc  = " << Vacc << std::endl;
  os << "Re    = " << Re << std::endl;
  os << "Ma    = " << Ma << std::endl;
  os << "XfoilIter = " << XfoilIter << std::endl;
  return os;
}
