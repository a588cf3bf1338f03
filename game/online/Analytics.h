#pragma once
class Analytics {
public:
    static void Init();
};
