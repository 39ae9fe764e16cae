#include "study/Slurm.h"

#include "base/process.h"

SlurmScripts MakeSlurmScripts(const std::string& dir, const std::string& cli, const std::string& grid, int n) {
  const std::string q = ShellQuote(dir);
  SlurmScripts s;
  s.array = "#!/bin/sh\n#SBATCH --job-name=tirrovel-study\n#SBATCH --array=1-" + std::to_string(n) +
            "\n#SBATCH --output=" + dir + "/shard-%a.log\n" + "cd " + q + " || exit 1\n" + cli + " study case.dat" +
            grid + " --shard \"$SLURM_ARRAY_TASK_ID/" + std::to_string(n) +
            "\" --jobs \"${SLURM_CPUS_PER_TASK:-1}\" -o \"shard-$SLURM_ARRAY_TASK_ID.csv\"\n";
  std::string shards;
  for (int k = 1; k <= n; ++k) shards += " shard-" + std::to_string(k) + ".csv";
  s.merge = "#!/bin/sh\n#SBATCH --job-name=tirrovel-merge\n#SBATCH --output=" + dir + "/merge.log\ncd " + q +
            " || exit 1\n" + cli + " merge study.csv" + shards + "\n";
  s.submit = "#!/bin/sh\n# Submits the shards and the merge job that waits for them.\ncd " + q +
             " || exit 1\narray=$(sbatch --parsable study.sbatch) || exit 1\n"
             "merge=$(sbatch --parsable --dependency=afterok:\"${array%%;*}\" merge.sbatch) || exit 1\n"
             "echo \"$array $merge\"\n";
  return s;
}
