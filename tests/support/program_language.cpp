// Every test speaks the program's own English, as the program does with no other language: its
// texts with their plural forms ("1 test", "2 tests") from the English catalogue. A test of
// another language installs that one over it.

#include "core/translations.h"

#include <QCoreApplication>

namespace {

void speakEnglish()
{
    static Translations* english = nullptr;
    delete english;
    english = new Translations(*QCoreApplication::instance(), {});
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(speakEnglish)
