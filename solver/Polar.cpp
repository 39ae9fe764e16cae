#include "solver/Polar.h"

bool PolarAt(const Polar& polar, double cl, double& alfa, double& cd) {
  const PolarPoint* below = nullptr;
  const PolarPoint* above = nullptr;
  for (const PolarPoint& p : polar) {
    if (p.cl <= cl && (!below || p.cl > below->cl)) below = &p;
    if (p.cl >= cl && (!above || p.cl < above->cl)) above = &p;
  }
  if (!below || !above) return false;
  const double t = above->cl > below->cl ? (cl - below->cl) / (above->cl - below->cl) : 0;
  alfa = below->alfa + t * (above->alfa - below->alfa);
  cd = below->cd + t * (above->cd - below->cd);
  return true;
}
