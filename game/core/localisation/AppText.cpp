// The hub's text lookup: every screen asks App, which asks the core object's Language.
#include "game/core/hub/App.h"
#include "game/core/localisation/Language.h"

bool App::LoadLanguage() {
    return _language && _language->LoadCSV("MV-InGame - EN");
}

std::string App::T(const std::string& key) {
    return _language ? _language->T(key) : "**" + key;
}

bool App::HasTextKey(const std::string& key) {
    return _language && _language->HasTextKey(key);
}
