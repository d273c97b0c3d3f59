// What the fuzz targets share: one input split into the files of a data set or a saved
// slot, scratch folders, and the report of a broken invariant.
//
// Every target has an entry function that takes one input and returns an empty text when
// the game coped with it, or a description of the invariant it broke. The libFuzzer
// programs abort on such a text; test_fuzzregress feeds the kept inputs through the same
// functions in the normal build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace volcane::fuzz {

// Between two files of one input. Whatever stands before the first mark is the preamble,
// which a target may read as options; an input without a mark is all preamble.
inline constexpr std::string_view FILE_MARK = "#~volcane-file~#";

struct SplitInput {
  std::string preamble;
  std::vector<std::string> files;
};
SplitInput splitFiles(std::string_view input);
std::string joinFiles(const std::vector<std::string>& files, std::string_view preamble = {});

// Drops the zero bytes at the end of a binary file: the readers pad a short file with
// zeros, so the seeds stay small.
std::string trimTrailingZeros(std::string bytes);

// A fresh folder of this process for one target (under /dev/shm when there is one, so the
// files of every input stay in memory), removed at exit.
std::filesystem::path makeScratchDir(const std::string& what);

// Removes every entry of a folder, keeping the folder.
void emptyDir(const std::filesystem::path& dir);

// Writes bytes to a file, replacing it; a file shorter than padTo bytes is lengthened to
// padTo with zeros.
void writeFile(const std::filesystem::path& file, std::string_view bytes, std::size_t padTo = 0);
std::string readFile(const std::filesystem::path& file);

// The entry functions of the targets.
std::string scenarioSetEntry(std::string_view input);
std::string scenarioSetPlayEntry(std::string_view input);
std::string savedGameEntry(std::string_view input);
std::string savedGamePlayEntry(std::string_view input);
std::string victoryScriptEntry(std::string_view input);
std::string scenarioSourceEntry(std::string_view input);
std::string cp932TextEntry(std::string_view input);
std::string careerFileEntry(std::string_view input);

// Prints the broken invariant and aborts, so that the fuzzer keeps the input.
void reportBroken(const std::string& what);

}  // namespace volcane::fuzz

// The libFuzzer entry of a target; empty in the normal build, where the regression test
// calls the entry functions itself.
#ifdef VOLCANE_LIBFUZZER
#define VOLCANE_FUZZ_TARGET(entry)                                                         \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {     \
    volcane::fuzz::reportBroken(entry(std::string_view(reinterpret_cast<const char*>(data), size))); \
    return 0;                                                                              \
  }
#else
#define VOLCANE_FUZZ_TARGET(entry)
#endif
