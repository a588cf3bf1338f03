#pragma once
class LocalNotification {
public:
    static bool Init();
};
