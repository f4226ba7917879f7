// Every input kept for the fuzz targets (fuzz/crashes: each once crashed a reader; fuzz/seeds: where
// the fuzzers start) through the same entries as the fuzzers, in the ordinary build: each ends
// without a crash and lets out nothing but what its reader documents.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fuzz/fuzz_targets.h"
#include "support/temp_dir.h"

namespace {

TEST(FuzzInputs, EveryKeptInputIsReadOrRefused) {
  for (const char* target : kv::fuzz::kTargets) {
    auto* entry = kv::fuzz::Entry(target);
    ASSERT_NE(entry, nullptr) << target;
    for (const char* kind : {"crashes", "seeds"}) {
      const std::filesystem::path folder = std::filesystem::path(KV_SOURCE_DIR) / "fuzz" / kind / target;
      ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
      for (const auto& file : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(file.path().string());
        const std::string text = kvtest::ReadFile(file.path());
        try {
          entry(text);
        } catch (const std::exception& e) {
          ADD_FAILURE() << "wyjątek: " << e.what();
        }
      }
    }
  }
}

}  // namespace
