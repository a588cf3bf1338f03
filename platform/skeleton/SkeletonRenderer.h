#pragma once
// SkeletonRenderer: what the two rig graphics share. A UI graphic that holds one rig
// instance (skeleton and tracks) built once from its template fields, advances it every
// frame on scaled time, poses it and turns it into sub-meshes: the slots in draw order, one
// sub-mesh per run of slots on one atlas page. Rig units are scaled by rigScale into the
// object's local units, the rig's origin at the object's pivot.
//
// Each renderer draws a page through a material of its own, a copy named after the page's
// material plus " (Instance)" with the skeleton shader; with loadPages it loads a page's
// picture itself when a sub-mesh first needs it, otherwise whoever pages the rig sets the
// materials' main textures.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/draw/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonAssets.h"

namespace skeleton {

struct SubMesh {
    int page = 0;  // index into the renderer's pages (every atlas of the rig, in order)
    std::shared_ptr<const engine::draw::Mesh> mesh;
};

class SkeletonRenderer : public engine::ui::Graphic, public engine::MaterialOwner {
public:
    // Template fields.
    std::string skeletonDataAsset;  // resource path of the rig file
    std::string initialSkinName;    // empty: the default skin only
    std::string startingAnimation;  // on track 0; empty: none
    bool startingLoop = true;
    float timeScale = 1;
    float rigScale = 1;     // local units per rig unit
    bool loadPages = true;  // off for renderers whose pages the game loads

    // Builds the rig once; with overwrite, again over a built one. False when the rig file
    // does not load (nothing is drawn then).
    bool Initialize(bool overwrite = false);
    bool IsValid() const { return built_; }
    Skeleton* GetSkeleton() const { return skeleton_.get(); }
    AnimationState* GetAnimationState() const { return state_.get(); }
    const SkeletonDataAsset* DataAsset() const { return asset_.get(); }

    // An entry; no entry (nullptr) while nothing is built; a failure for a missing animation.
    engine::Result<TrackEntry*> SetAnimation(int track, std::string_view name, bool loop);
    // Advances the tracks and the clock, poses the skeleton and rebuilds the sub-meshes.
    void UpdateSkeleton(float deltaSeconds);

    const std::vector<SubMesh>& SubMeshes() const { return subMeshes_; }
    engine::Material& PageMaterial(int page) { return pageMaterials_[page]; }
    std::vector<engine::Material*> Materials() override;

    static void Describe(engine::ComponentType<SkeletonRenderer>& type);

protected:
    void Awake() override;
    void Update() override;
    // After each rebuild of the sub-meshes.
    virtual void OnMeshBuilt() = 0;
    // With loadPages, the page's picture into its material when it has none yet.
    void EnsurePageLoaded(int page);
    engine::Affine RigToLocal() const { return engine::Affine::Scale(rigScale, rigScale); }

private:
    struct PageRef {
        const AtlasPage* page;
        std::string picturePath;  // resource path of its picture, without extension
    };
    struct Placed {
        int page = -1;  // -1: its region is in none of the atlases
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };

    void BuildMesh();

    bool built_ = false;
    std::shared_ptr<SkeletonDataAsset> asset_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::vector<PageRef> pages_;
    std::vector<engine::Material> pageMaterials_;
    std::vector<Placed> placed_;  // by attachment index
    std::vector<SubMesh> subMeshes_;
};

}  // namespace skeleton
