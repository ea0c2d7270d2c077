// Scripted message boxes and recorded documents for the Windows backend in
// tests: linked in place of platform/win32_shell.cpp, so the program under
// test runs on the real console while the test answers its boxes.
#pragma once

#include <string>
#include <vector>

namespace shell_prova {

struct Box {
    unsigned flags;
    std::string titolo;
    std::string testo;
    int risposta;
};

// Thrown by a question box when no answer is left: a test leaves the main
// loop this way once its script is done.
struct FineCopione {};

// Answers used in order; with none left an OK box answers OK and a question
// throws FineCopione.
void rispondi(int risposta);
const std::vector<Box>& box();
const std::vector<std::string>& documenti_aperti();
// Forgets answers, boxes and documents.
void azzera();

}  // namespace shell_prova
