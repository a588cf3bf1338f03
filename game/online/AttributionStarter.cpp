/*
 * Translates the consent choices into the attribution kit's start settings and receives what the
 * kit reports back. Initialize fills one start record, hooks the deep links and only then starts
 * the kit, so devKey and both public switches must be set before it is called.
 */
#include "game/online/AttributionStarter.h"

#include "engine/core/Ref.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "kits/Kits.h"

static const engine::ComponentRegistration<AttributionStarter> registration("AttributionStarter");

void AttributionStarter::Describe(engine::ComponentType<AttributionStarter>& type) {
    type.Field("isDebug", &AttributionStarter::isDebug)
        .Field("getConversionData", &AttributionStarter::getConversionData);
}

void AttributionStarter::Initialize(bool anonymizeUser, bool anonymizeUserFromTC,
                                    const std::string& customerUserId) {
    auto& kit = kits::Current().GetAttribution();
    engine::Ref<AttributionStarter> self = this;
    kits::AttributionStart start;
    start.devKey = devKey;
    // A debug build forces the kit's debug mode on; in other builds isDebug alone decides.
    start.debug = isDebug || engine::device::IsDebugBuild();
    start.collectAdvertisingId = !anonymizeUser;
    if (getConversionData) {
        // The receiver is left unset unless asked for, and it tests the component reference before
        // each use.
        start.conversionDataReceiver = [self](const kits::AttributionValues& data) {
            if (self) self->OnConversionData(data);
        };
    }
    // Hooked before Start, so a link reported during the start already finds its handler.
    kit.SetDeepLinkHandler([self](const std::string& link) {
        if (self) self->OnDeepLink(link);
    });
    deepLinksHooked = true;
    // Both conditions must hold: the player allows the id and the backend has supplied one.
    // Otherwise the record's customer id stays as constructed.
    if (!anonymizeUserFromTC && !customerUserId.empty()) {
        engine::log::Debug("attribution: customer user id " + customerUserId);  // debug builds only
        start.customerUserId = customerUserId;
    }
    kit.Start(start);
}

void AttributionStarter::OnConversionData(const kits::AttributionValues& data) {
    engine::log::Debug("attribution: conversion data received (" + std::to_string(data.size()) + " values)");
}

void AttributionStarter::OnDeepLink(const std::string&) {
    engine::log::Debug("attribution: deep link received");
}

void AttributionStarter::OnDestroy() {
    // Clears the handler only if this component set one, so destroying a starter that never ran
    // leaves the kit's handler alone.
    if (deepLinksHooked) kits::Current().GetAttribution().SetDeepLinkHandler(nullptr);
}
