// Replays saved inputs through a fuzz target without libFuzzer, so that the
// corpus and every input that once broke something run with the ordinary
// compilers and the other tests: each argument is a file or a folder of them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n);

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> file;
    for (int i = 1; i < argc; ++i) {
        fs::path percorso = fs::absolute(argv[i]);
        if (fs::is_directory(percorso)) {
            for (const auto& voce : fs::directory_iterator(percorso))
                if (voce.is_regular_file())
                    file.push_back(voce.path());
        } else {
            file.push_back(percorso);
        }
    }
    std::sort(file.begin(), file.end());
    LLVMFuzzerInitialize(&argc, &argv);
    for (const fs::path& f : file) {
        std::ifstream in(f, std::ios::binary);
        std::vector<char> dati((std::istreambuf_iterator<char>(in)), {});
        std::fprintf(stderr, "%s\n", f.filename().string().c_str());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(dati.data()), dati.size());
    }
    std::printf("%zu inputs replayed\n", file.size());
    return file.empty() ? 1 : 0;
}
