// The scripts that run a study on a Slurm cluster: a job array of shards,
// a merge job that waits for it, and the script that submits both.
#pragma once
#include <string>

struct SlurmScripts {
  std::string array;   // study.sbatch
  std::string merge;   // merge.sbatch
  std::string submit;  // submit.sh
};

// dir: the study's folder (absolute); cli: the command that starts
// tirrovel-cli, quoted for the shell; grid: the study's options after
// "study case.dat", quoted for the shell; shards: the array's size.
SlurmScripts MakeSlurmScripts(const std::string& dir, const std::string& cli, const std::string& grid, int shards);
