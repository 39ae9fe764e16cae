// Runs every test in a scratch directory of its own, so the files a test
// writes (XFOIL's fixed-name files among them) never meet another run's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  char dir[] = "/tmp/tirrovel-test-XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) return 1;
  // Caches go into the scratch folder too, never into the user's.
  setenv("XDG_CACHE_HOME", (std::string(dir) + "/cache").c_str(), 1);
  int result = RUN_ALL_TESTS();
  std::string cleanup = std::string("rm -rf ") + dir;
  if (chdir("/") == 0 && std::system(cleanup.c_str()) != 0) return 1;
  return result;
}
