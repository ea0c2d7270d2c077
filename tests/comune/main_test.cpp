// Test entry point: each process works in a fresh folder of its own, since
// the program writes its files under fixed names in the working directory.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    std::random_device rd;
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    fs::path cartella = fs::temp_directory_path() /
        ("pendolux-test-" + std::to_string(stamp) + "-" + std::to_string(rd()));
    fs::create_directories(cartella);
    fs::current_path(cartella);

    testing::InitGoogleTest(&argc, argv);
    int esito = RUN_ALL_TESTS();

    fs::current_path(fs::temp_directory_path());
    std::error_code ignorato;
    fs::remove_all(cartella, ignorato);
    return esito;
}
