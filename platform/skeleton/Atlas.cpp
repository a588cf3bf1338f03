/*
 * Parses an atlas from JSON text and finds its regions by name. Pages are read first, because each
 * region names its page and is stored with that page's index. A ReadError or JSON exception thrown
 * while reading them ends in a Failure carrying the atlas name, so the caller gets no half-read
 * atlas.
 */
#include "skeleton/Atlas.h"

#include "engine/files/JsonText.h"
#include "skeleton/internal/JsonReading.h"

namespace skeleton {

using namespace internal;

const AtlasRegion* Atlas::FindRegion(std::string_view regionName) const {
    const auto it = byName_.find(std::string(regionName));
    // The pointer leads into this atlas's regions vector, so it holds only while the atlas lives
    // and that vector is unchanged.
    return it == byName_.end() ? nullptr : &regions[it->second];
}

engine::Result<Atlas> Atlas::Parse(std::string_view text, std::string name) {
    const auto document = engine::ParseJson<Json>(text, engine::ContentDepth);
    if (!document) return engine::Failure("atlas " + name + ": not JSON");
    Atlas atlas;
    // The parameter is moved from here, so later messages use atlas.name.
    atlas.name = std::move(name);
    try {
        CheckHeader(*document, "atlas", 1);
        std::unordered_map<std::string, int> pageByName;
        for (const Json& entry : ArrayOf(*document, "pages", "the file")) {
            AtlasPage page;
            page.name = Text(entry, "name", "a page");
            const std::string where = "page " + page.name;
            page.file = Text(entry, "file", where);
            page.material = Text(entry, "material", where);
            page.width = Whole(entry, "width", where);
            page.height = Whole(entry, "height", where);
            if (page.width == 0 || page.height == 0) throw ReadError(where + " has no size");
            // The size before push_back is the index this page is about to get.
            if (!pageByName.emplace(page.name, static_cast<int>(atlas.pages.size())).second)
                throw ReadError(where + " is named twice");
            atlas.pages.push_back(std::move(page));
        }
        for (const Json& entry : ArrayOf(*document, "regions", "the file")) {
            AtlasRegion region;
            region.name = Text(entry, "name", "a region");
            const std::string where = "region " + region.name;
            const auto page = pageByName.find(Text(entry, "page", where));
            if (page == pageByName.end()) throw ReadError(where + " names no page of the atlas");
            region.page = page->second;
            region.x = Whole(entry, "x", where);
            region.y = Whole(entry, "y", where);
            region.width = Whole(entry, "width", where);
            region.height = Whole(entry, "height", where);
            const AtlasPage& on = atlas.pages[region.page];
            // Touching the edge is allowed: on a page 256 wide, x 200 with width 56 ends at 256
            // and fits, width 57 does not.
            if (region.x + region.width > on.width || region.y + region.height > on.height)
                throw ReadError(where + " lies outside its page");
            // Stores an index, not a pointer, since the vector may move its elements as it grows.
            if (!atlas.byName_.emplace(region.name, atlas.regions.size()).second)
                throw ReadError(where + " is named twice");
            atlas.regions.push_back(std::move(region));
        }
    } catch (const ReadError& error) {
        return engine::Failure("atlas " + atlas.name + ": " + error.what());
    } catch (const Json::exception& error) {
        return engine::Failure("atlas " + atlas.name + ": " + error.what());
    }
    return atlas;
}

}  // namespace skeleton
