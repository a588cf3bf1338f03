/*
 * Turns a rig asset and its animation state into textured, tinted triangle meshes, ready for a
 * derived graphic to draw. Initialize flattens the pages of the rig's atlases into one list and
 * works out where each attachment's picture lies, so that BuildMesh needs just an index per slot.
 * From then on UpdateSkeleton runs the whole path from tracks to pose to sub-meshes, both for the
 * first build and for each frame's Update. The page numbers in placed_, pages_, pageMaterials_ and
 * the sub-meshes are all the same numbering and must be rebuilt together.
 */
#include "skeleton/SkeletonRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/templates/ComponentType.h"
#include "engine/time/Time.h"
#include "engine/ui/Picture.h"

namespace skeleton {
namespace {

// An attachment over 16 * 200 = 3200 units a side gets larger cells, not more of them. That caps
// it at 17 * 17 corners plus 256 middles, 545 vertices.
constexpr float kCell = 200;    // rig units
constexpr int kMostCells = 16;  // a side, however big the attachment

}  // namespace

void SkeletonRenderer::Describe(engine::ComponentType<SkeletonRenderer>& type) {
    type.Inherit<engine::ui::Graphic>()
        .Field("skeletonDataAsset", &SkeletonRenderer::skeletonDataAsset)
        .Field("initialSkinName", &SkeletonRenderer::initialSkinName)
        .Field("startingAnimation", &SkeletonRenderer::startingAnimation)
        .Field("startingLoop", &SkeletonRenderer::startingLoop)
        .Field("timeScale", &SkeletonRenderer::timeScale)
        .Field("rigScale", &SkeletonRenderer::rigScale)
        .Field("loadPages", &SkeletonRenderer::loadPages);
}

// A failure is ignored here: the object stays unbuilt, Update skips it, and a later Initialize can
// still build it.
void SkeletonRenderer::Awake() {
    Initialize(false);
}

// With timeScale 0 the time stands still but the mesh is still rebuilt each frame, so changes made
// to the skeleton by hand show.
void SkeletonRenderer::Update() {
    if (built_) UpdateSkeleton(engine::Time::DeltaTime() * timeScale);
}

bool SkeletonRenderer::Initialize(bool overwrite) {
    if (built_ && !overwrite) return true;
    if (skeletonDataAsset.empty()) return false;  // a graphic whose template names no rig yet
    // Loaded into a local first, so a failed overwrite leaves the rig built earlier in place and
    // running.
    auto asset = SkeletonDataAsset::Load(skeletonDataAsset);
    if (!asset) return false;
    asset_ = std::move(asset);
    pages_.clear();
    pageMaterials_.clear();
    std::vector<int> firstPage;  // of each atlas
    for (const auto& atlas : asset_->atlases) {
        // Turns an atlas's own page numbers into renderer-wide ones: with atlases of 2 and 1 pages
        // firstPage is {0, 2}, and page 0 of the second atlas is page 2.
        firstPage.push_back(static_cast<int>(pages_.size()));
        for (const AtlasPage& page : atlas->pages) {
            std::string file = page.file.substr(0, page.file.rfind('.'));
            pages_.push_back({&page, asset_->folder.empty() ? file : asset_->folder + "/" + file});
            pageMaterials_.push_back({page.material + " (Instance)", nullptr, std::string(kSkeletonShader)});
        }
    }
    const SkeletonData& data = *asset_->data;
    // Every entry starts with page -1, which BuildMesh skips, so an attachment without a region
    // costs nothing but its picture.
    placed_.assign(data.attachments.size(), {});
    for (const RegionAttachment& attachment : data.attachments) {
        // The first atlas that has the region wins; a later one with the same region name is not
        // looked at.
        for (std::size_t a = 0; a < asset_->atlases.size(); ++a) {
            const Atlas& atlas = *asset_->atlases[a];
            const AtlasRegion* region = atlas.FindRegion(attachment.region);
            if (!region) continue;
            // On a page 100 wide, a region at x 10 with width 20 gets u from 10.5 / 100 = 0.105 to
            // 29.5 / 100 = 0.295.
            const AtlasPage& page = atlas.pages[region->page];
            const float w = static_cast<float>(page.width), h = static_cast<float>(page.height);
            // Half a texel in from the region's edges: sampling never reaches past them.
            placed_[attachment.index] = {firstPage[a] + region->page, (region->x + 0.5f) / w,
                                         (region->y + 0.5f) / h, (region->x + region->width - 0.5f) / w,
                                         (region->y + region->height - 0.5f) / h};
            break;
        }
    }
    skeleton_ = std::make_unique<Skeleton>(asset_->data);
    if (!initialSkinName.empty()) skeleton_->SetSkin(initialSkinName);
    state_ = std::make_unique<AnimationState>(asset_->data);
    // The result is dropped on purpose: a missing starting animation still leaves a built rig,
    // just with nothing playing from here.
    if (!startingAnimation.empty()) (void)state_->SetAnimation(0, startingAnimation, startingLoop);
    // Must come before UpdateSkeleton, which returns at once while built_ is false. The zero step
    // then gives a posed mesh without waiting for the first Update.
    built_ = true;
    UpdateSkeleton(0);
    return true;
}

// Only the track changes here; the pose and the meshes follow at the next UpdateSkeleton.
engine::Result<TrackEntry*> SkeletonRenderer::SetAnimation(int track, std::string_view name, bool loop) {
    if (!state_) return static_cast<TrackEntry*>(nullptr);
    return state_->SetAnimation(track, name, loop);
}

// The order matters: the tracks advance before they are applied, world transforms are worked out
// from the applied pose, and BuildMesh reads those transforms. OnMeshBuilt comes last so that
// derived classes see the finished sub-meshes.
void SkeletonRenderer::UpdateSkeleton(float deltaSeconds) {
    if (!built_) return;
    state_->Update(deltaSeconds);
    skeleton_->Update(deltaSeconds);
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
    BuildMesh();
    OnMeshBuilt();
}

void SkeletonRenderer::BuildMesh() {
    subMeshes_.clear();
    std::shared_ptr<engine::draw::Mesh> current;
    const SkeletonData& data = skeleton_->Data();
    for (std::size_t s = 0; s < data.slots.size(); ++s) {
        const RegionAttachment* attachment = skeleton_->AttachmentOf(static_cast<int>(s));
        if (!attachment) continue;
        const Placed& place = placed_[attachment->index];
        if (place.page < 0) continue;
        // Slots are joined only while the page stays the same, since merging across a change would
        // break the draw order: pages 0, 0, 1, 0 give three sub-meshes. Slots skipped above do not
        // end a run.
        if (!current || subMeshes_.back().page != place.page) {
            current = std::make_shared<engine::draw::Mesh>();
            subMeshes_.push_back({place.page, current});
        }
        const Slot& slot = skeleton_->Slots()[s];
        const engine::Color color{slot.color.r * attachment->color.r, slot.color.g * attachment->color.g,
                                  slot.color.b * attachment->color.b, slot.color.a * attachment->color.a};
        // Read from the right: a point around the attachment's middle is rotated, moved to its
        // offset on the bone, then carried by the bone. The result is in rig units; rigScale is
        // not applied here.
        const engine::Affine toRig = skeleton_->Bones()[data.slots[s].bone].world *
                                     engine::Affine::Translation({attachment->x, attachment->y}) *
                                     engine::Affine::Rotation(attachment->rotation);
        const float hw = attachment->width / 2, hh = attachment->height / 2;
        // A grid of cells at most kCell units a side, four triangles round each cell's middle:
        // the software renderer maps big triangles' pictures loosely, and takes two triangles
        // making an upright rectangle for a picture copy that it mangles.
        const int columns = std::clamp(static_cast<int>(std::ceil(attachment->width / kCell)), 1, kMostCells);
        // A height of 450 gives 3 rows of 150 units; 4000 would need 20 and is held to 16 rows of
        // 250. The lower bound keeps one row for a height of zero.
        const int rows = std::clamp(static_cast<int>(std::ceil(attachment->height / kCell)), 1, kMostCells);
        // fx and fy run from 0 to 1 across the attachment, so (0, 0) is its bottom left corner and
        // takes u0 and v1.
        const auto corner = [&](float fx, float fy) {
            // Rig y points up, picture v down: the top takes the region's top.
            return engine::draw::Vertex{
                toRig.Apply({-hw + fx * 2 * hw, -hh + fy * 2 * hh}),
                {place.u0 + fx * (place.u1 - place.u0), place.v1 + fy * (place.v0 - place.v1)},
                color};
        };
        // Earlier slots may have filled part of this mesh, so indices count from here and not from
        // 0.
        const int first = static_cast<int>(current->vertices.size());
        for (int row = 0; row <= rows; ++row) {
            for (int column = 0; column <= columns; ++column)
                current->vertices.push_back(
                    corner(static_cast<float>(column) / columns, static_cast<float>(row) / rows));
        }
        // Corners lie row by row, columns + 1 to a row: with 3 columns, column 2 of row 1 is first
        // + 6.
        const auto at = [&](int column, int row) { return first + row * (columns + 1) + column; };
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                // Taken before the push, so it is the index the middle is about to get. Middles
                // follow all the corners and leave at() correct.
                const int middle = static_cast<int>(current->vertices.size());
                current->vertices.push_back(corner((column + 0.5f) / columns, (row + 0.5f) / rows));
                const int ring[] = {at(column, row), at(column + 1, row), at(column + 1, row + 1),
                                    at(column, row + 1)};
                // The remainder closes the ring: side 3 joins the last corner back to ring[0].
                for (int side = 0; side < 4; ++side)
                    current->indices.insert(current->indices.end(),
                                            {middle, ring[side], ring[(side + 1) % 4]});
            }
        }
    }
}

// A material that already has a texture is left alone, whoever set it. If the load gives none, the
// next call tries again.
void SkeletonRenderer::EnsurePageLoaded(int page) {
    engine::Material& material = pageMaterials_[page];
    if (!loadPages || material.mainTexture) return;
    material.mainTexture = Assets().loadPicture(pages_[page].picturePath);
}

// The pointers lead into pageMaterials_ and hold only until Initialize builds again.
std::vector<engine::Material*> SkeletonRenderer::Materials() {
    std::vector<engine::Material*> out;
    for (engine::Material& material : pageMaterials_) out.push_back(&material);
    return out;
}

}  // namespace skeleton
