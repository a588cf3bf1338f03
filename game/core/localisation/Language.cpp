#include "game/core/localisation/Language.h"

#include "game/core/App.h"

bool App::LoadLanguage() {
    return _language && _language->LoadCSV("MV-InGame - EN");
}

std::string App::T(const std::string& key) {
    return _language ? _language->T(key) : "**" + key;
}

bool Language::LoadCSV(const std::string& name) {
    tableName = name;
    return true;
}
