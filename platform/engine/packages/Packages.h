#pragma once
// Asset packages: content that arrives after installation. A package is a zip file of
// assets (Package.h); a content version's packages are listed, with their hashes and
// dependencies, by a content manifest (ContentManifest.h) that travels as a package
// itself. PackageRequest loads a package from an address, uncached or through the
// device's package cache (PackageCache.h), which keys each package by a 128-bit
// content hash or a version number (Hash128.h) and serves only complete, checked
// files. Asset names follow one layout (AssetNames.h); PackageWriter.h makes packages.
#include "engine/packages/AssetNames.h"
#include "engine/packages/ContentManifest.h"
#include "engine/packages/Hash128.h"
#include "engine/packages/Package.h"
#include "engine/packages/PackageCache.h"
#include "engine/packages/PackageRequest.h"
#include "engine/packages/PackageWriter.h"
