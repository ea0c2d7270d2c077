// The Windows services beyond the console: the message box owned by the
// console window, and documents opened with the program associated with their
// type, as the shell's "start" command does. Test builds of the backend link
// a scripted replacement of this file instead.
#include "platform/win32_api.h"
#include <objbase.h>
#include <shellapi.h>

#include "platform/piattaforma.h"

int pf_messaggio(const char* testo, const char* titolo, unsigned flags)
{
    int risposta = MessageBoxA(GetConsoleWindow(), testo, titolo, flags);
    if (risposta > 0)
        return risposta;
    // No box could be shown (no desktop, no memory): answer what changes
    // nothing, as if the box had been dismissed.
    switch (flags & MB_TYPEMASK) {
    case MB_YESNOCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    default:
        return IDOK;
    }
}

// ShellExecute on the fixed name, with its full path, so the document is
// taken from the working directory and nowhere else; no command interpreter
// is involved. ShellExecute returns once the program has been started (or
// could not be).
bool pf_apri_documento(const char* nome_file)
{
    // Shell extensions that open a document may need COM on this thread.
    static const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    (void)com;
    char percorso[MAX_PATH];
    DWORD lunghezza = GetFullPathNameA(nome_file, MAX_PATH, percorso, nullptr);
    const char* documento = lunghezza > 0 && lunghezza < MAX_PATH ? percorso : nome_file;
    // A value above 32 is success; anything else names the failure (no
    // program associated with the type, file not found, out of memory).
    HINSTANCE esito = ShellExecuteA(GetConsoleWindow(), nullptr, documento, nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(esito) > 32;
}
