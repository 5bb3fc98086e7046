// Runs kestrava-cli's commands on a real file in a scratch folder: argument parsing, every edit,
// saving, info as text and as JSON, and the dump. Nothing may crash; the exit status is one of
// the three documented; a set that does not succeed leaves the folder as it was; nothing is
// written outside the folder; the text of info holds no control character but line ends.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "ScratchFolder.h"
#include "cli/Cli.h"

namespace {

using namespace kestrava;
using fuzz::Check;

// The words of the command line: zero-separated; the word "@" stands for the file.
std::vector<std::string> Words(fuzz::Input& input, const std::string& file) {
  std::vector<std::string> words;
  while (!input.Done()) {
    std::string word = input.UpToZero();
    words.push_back(word == "@" ? file : word);
  }
  return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const int mode = input.Byte();
  const std::vector<std::uint8_t> bytes = input.Block();
  const std::filesystem::path base = fuzz::ScratchFolder::Fresh();
  const std::filesystem::path folder = base / "saves";
  std::filesystem::create_directory(folder);
  const std::string file = (folder / "Amy.d2s").string();
  fuzz::WriteFile(file, bytes);
  const auto before = fuzz::Snapshot(base);

  std::vector<std::string> args;
  switch (mode % 5) {
    case 0:
      args = {"set", file};
      break;
    case 1:
      args = {"info", file};
      break;
    case 2:
      args = {"info", file, "--json"};
      break;
    case 3:
      args = {"dump", file};
      break;
    default:
      break;  // the words alone: the parsing of any command line
  }
  for (std::string& word : Words(input, file)) args.push_back(std::move(word));

  std::ostringstream out;
  std::ostringstream err;
  const int status = RunCli(args, out, err);
  Check(status == kExitDone || status == kExitRefused || status == kExitUsage);
  if (status != kExitDone) Check(fuzz::Snapshot(base) == before);
  if (mode % 5 == 1 && status == kExitDone && args.size() == 2) {
    for (const char c : out.str()) Check(static_cast<unsigned char>(c) >= 0x20 || c == '\n');
  }
  // Whatever was saved lies in the folder of the file.
  for (const auto& entry : std::filesystem::directory_iterator(base)) {
    Check(entry.path().filename() == "saves");
  }
  return 0;
}
