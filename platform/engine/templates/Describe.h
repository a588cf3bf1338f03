#pragma once
// What a component or record header needs to declare its Describe function; the
// definition, in the .cpp, includes engine/templates/ComponentType.h.
//   static void Describe(engine::ComponentType<Popup>& type);  // components
//   static void Describe(engine::Fields<Reward>& fields);      // plain records in fields
namespace engine {

template <class T>
class ComponentType;
template <class Target, class Storage>
class FieldListBuilder;
template <class S>
using Fields = FieldListBuilder<S, S>;

}  // namespace engine
