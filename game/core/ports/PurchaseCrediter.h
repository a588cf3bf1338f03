#pragma once
// PurchaseCrediter: credits a completed store purchase (App::OnBuyIAP). The composition
// root implements it over the store catalogue and the special offers.
#include <string>

class PurchaseCrediter {
public:
    virtual ~PurchaseCrediter() = default;
    virtual bool Credit(const std::string& /*productId*/) { return false; }  // false: no pack matched
};
