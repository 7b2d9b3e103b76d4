#pragma once

#include "app/startup.h"

// English and the program's Polish catalogue, as the build makes it, in the
// window's language menu, with none of them installed yet. The caller checks
// that both are there (two entries).
inline languageChoice offerEnglishAndPolish()
{
    const languageRequest english{QStringLiteral("en"), QString()};
    languageChoice choice =
        buildLanguageList(QString(), {QStringLiteral(KV_CATALOGUE_DIR "/KvOrbit310_pl.qm")}, english);
    languageList = choice.languages;
    installedLanguage = -1;
    return choice;
}
