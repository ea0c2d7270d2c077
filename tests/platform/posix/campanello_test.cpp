// The bell patterns that stand for the program's tones without a sound
// device: each sequence the program plays, as its handlers play it.
#include "platform/posix_campanello.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

namespace {

// Tones are added one at a time to a burst, which is then turned into a number of bells, taking
// into account whether a box follows. The table fixes the result for each sequence, from 0 to 3
// bells; the count follows the kind of tones and not how many there are.
struct Sequenza {
    const char* nome;
    std::vector<std::pair<unsigned, unsigned>> toni;   // frequency, duration
    // The same tones can ring differently: two of 1000 Hz for 100 ms give 2 bells alone and 3
    // before a box.
    bool prima_di_un_box;
    int squilli;
};

// Failures then show the sequence's name instead of its raw bytes.
void PrintTo(const Sequenza& s, std::ostream* os) { *os << s.nome; }

class Campanello : public testing::TestWithParam<Sequenza> {};

TEST_P(Campanello, RingsThePatternOfItsMeaning)
{
    const Sequenza& s = GetParam();
    // The braces start the burst empty; the row without tones is judged on exactly this state.
    RafficaDiToni raffica{};
    for (auto [frequenza, durata] : s.toni)
        posix_accoda_tono(&raffica, frequenza, durata);
    EXPECT_EQ(posix_squilli(raffica, s.prima_di_un_box), s.squilli);
}

// Repeats do not add up: three 3000 Hz tones around a long one still give 2, and four long ones
// before a box give 3, the same as two.
INSTANTIATE_TEST_SUITE_P(
    Toni, Campanello,
    testing::Values(
        Sequenza{"nothing", {}, false, 0},
        Sequenza{"a character typed", {{1500, 4}}, false, 0},
        Sequenza{"three characters typed", {{1500, 4}, {1500, 4}, {1500, 4}}, false, 0},
        Sequenza{"focus on the running time", {{1500, 4}, {1500, 4}}, false, 0},
        Sequenza{"focus at the top", {{50000, 3}}, false, 0},
        Sequenza{"focus at the bottom", {{700, 9}}, false, 0},
        Sequenza{"a tone of no length", {{1000, 0}, {3000, 0}}, false, 0},
        Sequenza{"a move played", {{3000, 5}}, false, 1},
        Sequenza{"a game saved, then the exit question", {{3000, 5}}, true, 1},
        Sequenza{"a take-back", {{3000, 5}, {50000, 3}, {3000, 5}}, false, 1},
        Sequenza{"a move typed and played", {{1500, 4}, {1500, 4}, {3000, 5}}, false, 1},
        Sequenza{"the clock started", {{50000, 3}, {1000, 100}}, false, 2},
        Sequenza{"the clock stopped", {{1000, 100}, {50000, 3}}, false, 2},
        Sequenza{"the second period's time added with a move",
                 {{3000, 5}, {1000, 100}, {3000, 5}, {3000, 5}}, false, 2},
        Sequenza{"an alarm", {{1000, 100}, {1000, 100}}, false, 2},
        Sequenza{"one of the last three seconds", {{1000, 100}}, false, 1},
        Sequenza{"the flag fall and its question", {{1000, 100}, {1000, 100}}, true, 3},
        Sequenza{"an alarm at 0 minutes with the flag fall",
                 {{1000, 100}, {1000, 100}, {1000, 100}, {1000, 100}}, true, 3}));

}  // namespace
