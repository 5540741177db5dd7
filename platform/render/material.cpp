/*
 * Stores material properties in one map per value type, so the same name can hold a float and a
 * colour independently. Setters add or overwrite an entry, while getters fall back to a default
 * without adding one.
 */
#include "platform/render/material.h"

namespace engine {

// The main colour is set from the start, so it reads as white rather than the clear of an unset
// colour.
Material::Material(std::string name) : name_(std::move(name)) { colors_["_Color"] = Color::White(); }

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view property, float value) { floats_.insert_or_assign(std::string(property), value); }

Color Material::GetColor(std::string_view property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color::Clear() : it->second;
}

void Material::SetColor(std::string_view property, const Color& c) { colors_.insert_or_assign(std::string(property), c); }

const std::string& Material::GetTexture(std::string_view property) const {
  // The getter returns a reference, so the fallback has to outlive the call.
  static const std::string none;
  auto it = textures_.find(property);
  // This refers to the stored string itself, so a later SetTexture on the same property changes
  // what the caller sees.
  return it == textures_.end() ? none : it->second;
}

void Material::SetTexture(std::string_view property, std::string texture) {
  textures_.insert_or_assign(std::string(property), std::move(texture));
}

}  // namespace engine

namespace engine {

Vector4 Material::GetVector(std::string_view property) const {
  auto it = vectors_.find(property);
  return it == vectors_.end() ? Vector4(0.0f) : it->second;
}

void Material::SetVector(std::string_view property, const Vector4& v) { vectors_[std::string(property)] = v; }

Matrix4x4 Material::GetMatrix(std::string_view property) const {
  auto it = matrices_.find(property);
  return it == matrices_.end() ? Matrix4x4(1.0f) : it->second;
}

void Material::SetMatrix(std::string_view property, const Matrix4x4& m) { matrices_[std::string(property)] = m; }

}  // namespace engine
