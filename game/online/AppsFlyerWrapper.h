#pragma once
class AppsFlyerWrapper {};
