/*
 * Init indexes the template's shader list by lower-cased name, and both forms of ReplaceShader
 * look shaders up in that index. Until Init has run, no material is changed.
 */
#include "game/core/content/CoreShader.h"

#include "engine/templates/ComponentType.h"

static const engine::ComponentRegistration<CoreShader> registration("CoreShader");

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

void CoreShader::Shader::Describe(engine::Fields<Shader>& fields) {
    fields.Field("name", &Shader::name);
}

void CoreShader::Describe(engine::ComponentType<CoreShader>& type) {
    type.Field("commonShaderList", &CoreShader::commonShaderList);
}

void CoreShader::Init() {
    // Cleared first, so that a repeated Init drops names no longer in the list.
    shaderDictionary.clear();
    // try_emplace keeps an existing entry: of "UI/Glow" and "ui/glow", the one listed first owns
    // the key "ui/glow".
    for (const auto& shader : commonShaderList) shaderDictionary.try_emplace(Lower(shader.name), shader);
    initialised = true;
}

// True does not mean that the shader changed; a key such as "UI/Glow" matches nothing because only
// the stored names are lower-cased.
bool CoreShader::ReplaceShader(engine::Material* m, std::string_view shaderKey) const {
    if (!m || !initialised) return false;
    if (const auto it = shaderDictionary.find(std::string(shaderKey)); it != shaderDictionary.end()) {
        m->shader = it->second.name;
    }
    return true;
}

bool CoreShader::ReplaceShader(engine::GameObject& t, std::string_view shaderKey) const {
    for (engine::MaterialOwner* owner : t.GetComponentsInChildren<engine::MaterialOwner>(true)) {
        // Null entries are skipped by the material form, whose result is not needed here.
        for (engine::Material* material : owner->Materials()) ReplaceShader(material, shaderKey);
    }
    return true;
}
