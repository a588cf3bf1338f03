#pragma once
// Port<I>: the installed implementation of an interface that a lower layer declares and a
// higher layer implements, so that a call can run against the layer order without an
// include against it. The composition root (game/startup) installs every port before the
// first scene starts. Until then, and in a build of the lower layers alone, calls reach the
// interface's own defaults, which do nothing and answer empty.
//   Port<StoreFront>::Get().Open([] { Retry(); });
template <class Interface>
class Port {
public:
    static Interface& Get() { return installed ? *installed : Defaults(); }
    // `implementation` outlives every call: the root installs objects of static duration.
    static void Install(Interface& implementation) { installed = &implementation; }

private:
    static Interface& Defaults() {
        static Interface defaults;
        return defaults;
    }
    static inline Interface* installed = nullptr;
};
