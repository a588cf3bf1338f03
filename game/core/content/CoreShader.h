#pragma once
// CoreShader: the shader registry of the core object. Content from packages may name
// shaders the application does not know by identity; ReplaceShader gives a material the
// application's own shader of that name instead. The shaders are those listed on the
// core object's template (commonShaderList); Init maps each lower-cased name to its
// shader, the first of a name winning. Keys are compared exactly, so callers pass
// lower-case names.
//
// A component whose drawing uses materials (a skeleton renderer, a UI graphic) offers
// them by implementing engine::MaterialOwner; the object-tree form of ReplaceShader
// rebinds every one of them below an object, inactive ones included.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Material.h"

class CoreShader : public engine::Component {
public:
    struct Shader {
        std::string name;
        static void Describe(engine::Fields<Shader>& fields);
        friend bool operator==(const Shader&, const Shader&) = default;
    };
    std::vector<Shader> commonShaderList;            // set on the core object's template
    std::map<std::string, Shader> shaderDictionary;  // lower-cased name -> shader, after Init

    void Init();
    // False only for a missing material or before Init; an unknown key leaves it as it is.
    bool ReplaceShader(engine::Material* m, std::string_view shaderKey) const;
    // The material form on every material below `t`; true.
    bool ReplaceShader(engine::GameObject& t, std::string_view shaderKey) const;

    static void Describe(engine::ComponentType<CoreShader>& type);

private:
    bool initialised = false;
};
