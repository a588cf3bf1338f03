#pragma once
// Which container a field's type is, for the code that reads and writes fields by their
// type: component fields in templates, and the game's JSON records.
#include <map>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine::fields {

template <class V>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class V>
struct IsStringMap : std::false_type {};
template <class T>
struct IsStringMap<std::map<std::string, T>> : std::true_type {};
template <class T>
struct IsStringMap<std::unordered_map<std::string, T>> : std::true_type {};

}  // namespace engine::fields
