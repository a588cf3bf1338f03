/*
 * Routes rig, atlas and picture lookups through one replaceable AssetSource and turns file text
 * into shared rigs and atlases. SkeletonDataAsset::Load asks the current source for the rig, then
 * for each atlas it names. The built-in source goes to the engine's resources, whose ResourceType
 * hooks parse files and package bytes through the same ReadRig and ReadAtlas, so both routes log
 * and fail alike.
 */
#include "skeleton/SkeletonAssets.h"

#include <fstream>
#include <iterator>

#include "engine/log/Log.h"
#include "engine/ui/Picture.h"

namespace skeleton {
namespace {

AssetSource BuiltIn() {
    return {
        [](std::string_view path) -> std::shared_ptr<const SkeletonData> {
            return engine::Resources::Load<SkeletonData>(path);
        },
        [](std::string_view path) -> std::shared_ptr<const Atlas> {
            return engine::Resources::Load<Atlas>(path);
        },
        [](std::string_view path) { return engine::Resources::Load<engine::ui::Picture>(path); },
    };
}

// Built on the first call, so it is ready even when a static initialiser elsewhere asks for it.
AssetSource& Source() {
    static AssetSource source = BuiltIn();
    return source;
}

// A file that cannot be opened gives an empty string, the same as an empty file; judging it is
// left to the parser.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::shared_ptr<SkeletonData> ReadRig(std::string_view text, std::string_view name) {
    auto parsed = SkeletonData::Parse(text);
    if (!parsed) {
        engine::log::Warning(std::string(name) + ": " + parsed.error());
        return nullptr;
    }
    return std::make_shared<SkeletonData>(std::move(parsed).value());
}

std::shared_ptr<Atlas> ReadAtlas(std::string_view text, std::string name) {
    auto parsed = Atlas::Parse(text, std::move(name));
    if (!parsed) {
        engine::log::Warning(parsed.error());
        return nullptr;
    }
    return std::make_shared<Atlas>(std::move(parsed).value());
}

}  // namespace

void SetAssetSource(AssetSource source) {
    const AssetSource builtIn = BuiltIn();
    AssetSource& current = Source();
    // An empty member returns to the built-in lookup, not to the one set before, so an empty
    // AssetSource undoes earlier hooks.
    current.loadSkeleton = source.loadSkeleton ? std::move(source.loadSkeleton) : builtIn.loadSkeleton;
    current.loadAtlas = source.loadAtlas ? std::move(source.loadAtlas) : builtIn.loadAtlas;
    current.loadPicture = source.loadPicture ? std::move(source.loadPicture) : builtIn.loadPicture;
}

const AssetSource& Assets() {
    return Source();
}

std::shared_ptr<SkeletonDataAsset> SkeletonDataAsset::Load(std::string_view path) {
    auto data = Assets().loadSkeleton(path);
    if (!data) return nullptr;
    auto asset = std::make_shared<SkeletonDataAsset>();
    asset->path = std::string(path);
    const auto slash = asset->path.rfind('/');
    asset->folder = slash == std::string::npos ? "" : asset->path.substr(0, slash);
    for (const std::string& name : data->atlasNames) {
        // Rig Books/Anna/Anna has the folder Books/Anna, so atlas Anna_Atlas is asked for as
        // Books/Anna/Anna_Atlas. A rig path without a slash uses the bare name, with no leading
        // slash.
        const std::string atlasPath = asset->folder.empty() ? name : asset->folder + "/" + name;
        if (auto atlas = Assets().loadAtlas(atlasPath)) {
            // A skipped atlas leaves no gap, so positions here can differ from those in
            // atlasNames.
            asset->atlases.push_back(std::move(atlas));
        } else {
            engine::log::Warning("rig " + asset->path + ": no atlas " + atlasPath);
        }
    }
    // Handed over last because the loop above reads the names through data.
    asset->data = std::move(data);
    return asset;
}

}  // namespace skeleton

std::shared_ptr<skeleton::SkeletonData> engine::ResourceType<skeleton::SkeletonData>::Load(
    const std::filesystem::path& file) {
    return skeleton::ReadRig(skeleton::ReadAll(file), file.filename().string());
}

std::shared_ptr<skeleton::SkeletonData> engine::ResourceType<skeleton::SkeletonData>::FromBytes(
    std::string bytes, const AssetOrigin& origin) {
    return skeleton::ReadRig(bytes, origin.name);
}

std::shared_ptr<skeleton::Atlas> engine::ResourceType<skeleton::Atlas>::Load(
    const std::filesystem::path& file) {
    std::string name = file.filename().string();
    // Cuts at the first dot, so Anna_Atlas.atlas.json becomes Anna_Atlas; a name without a dot
    // stays whole.
    name = name.substr(0, name.find('.'));
    return skeleton::ReadAtlas(skeleton::ReadAll(file), std::move(name));
}

std::shared_ptr<skeleton::Atlas> engine::ResourceType<skeleton::Atlas>::FromBytes(std::string bytes,
                                                                                  const AssetOrigin& origin) {
    return skeleton::ReadAtlas(bytes, origin.name.substr(0, origin.name.find('.')));
}
