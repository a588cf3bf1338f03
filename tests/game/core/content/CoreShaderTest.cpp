/*
 * Checks that CoreShader turns a list of shaders into a lookup by lower-case name, and that
 * materials are rebound through it, singly or for a whole object tree. Registry builds the
 * component with a given list and runs Init by hand, while TwoMaterials gives the tree walk an
 * owner with more than one material to find. The last test looks at the registry that start-up
 * fills instead.
 */
#include "game/core/content/CoreShader.h"

#include <gtest/gtest.h>

#include "GameTest.h"

namespace gametest {
namespace {

using Material = engine::Material;
using Shader = CoreShader::Shader;

class TwoMaterials : public engine::Component, public engine::MaterialOwner {
public:
    Material body{"Body", nullptr, "content/body"};
    Material face{"Face", nullptr, "content/face"};
    std::vector<Material*> Materials() override { return {&body, &face}; }
};

class CoreShaderTest : public GameTest {
protected:
    CoreShader& Registry(std::vector<Shader> shaders) {
        auto* registry = engine::GameObject::Create("Shaders")->AddComponent<CoreShader>();
        registry->commonShaderList = std::move(shaders);
        registry->Init();
        return *registry;
    }
};

TEST_F(CoreShaderTest, TheFirstShaderOfANameWinsAndKeysAreExact) {
    CoreShader& registry = Registry({{"UI/Default"}, {"ui/default"}, {"Skeleton/Graphic"}});
    // "UI/Default" and "ui/default" fall on the same lower-case key, so three shaders leave two
    // entries, and the entry keeps the spelling that came first.
    ASSERT_EQ(registry.shaderDictionary.size(), 2u);
    EXPECT_EQ(registry.shaderDictionary.at("ui/default").name, "UI/Default");

    Material material{"Panel", nullptr, "content/ui"};
    EXPECT_TRUE(registry.ReplaceShader(&material, "ui/default"));
    EXPECT_EQ(material.shader, "UI/Default");
    // True does not mean that a shader was found: the key is looked up as given,
    // "Skeleton/Graphic" misses "skeleton/graphic", and the material keeps the shader it had.
    EXPECT_TRUE(registry.ReplaceShader(&material, "Skeleton/Graphic")) << "capitals find nothing";
    EXPECT_EQ(material.shader, "UI/Default");
    EXPECT_FALSE(registry.ReplaceShader(nullptr, "ui/default"));

    CoreShader unready;
    EXPECT_FALSE(unready.ReplaceShader(&material, "ui/default"));
}

TEST_F(CoreShaderTest, TheTreeFormRebindsEveryMaterialBelowTheObjectInactiveOnesToo) {
    CoreShader& registry = Registry({{"Skeleton/Graphic"}});
    auto* avatar = engine::GameObject::Create("Avatar");
    auto* shown = avatar->AddComponent<TwoMaterials>();
    auto* hidden = engine::GameObject::Create("Hidden", avatar);
    hidden->SetActive(false);
    auto* hiddenRenderer = hidden->AddComponent<TwoMaterials>();
    // A root of its own, to show that the walk stays below the object it is given.
    auto* outside = engine::GameObject::Create("Elsewhere")->AddComponent<TwoMaterials>();

    EXPECT_TRUE(registry.ReplaceShader(*avatar, "skeleton/graphic"));
    for (auto* renderer : {shown, hiddenRenderer}) {
        EXPECT_EQ(renderer->body.shader, "Skeleton/Graphic");
        EXPECT_EQ(renderer->face.shader, "Skeleton/Graphic");
    }
    EXPECT_EQ(outside->body.shader, "content/body");
}

TEST_F(CoreShaderTest, StartUpFillsTheRegistryFromTheCoreTemplate) {
    StartIn("1_Launch");
    ASSERT_TRUE(App::GetShaders());
    EXPECT_TRUE(App::GetShaders()->shaderDictionary.contains("skeleton/graphic"));
    EXPECT_TRUE(App::GetShaders()->shaderDictionary.contains("ui/default"));
}

}  // namespace
}  // namespace gametest
