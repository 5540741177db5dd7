#pragma once
// A material's name and its properties by name. The main colour is "_Color" and the
// main texture "_MainTex", so both ways of reaching them agree.
#include <map>
#include <string>
#include <string_view>

#include "platform/core/mathf.h"

namespace engine {

class Material {
 public:
  explicit Material(std::string name = "Material");

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  Color GetColor() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  const std::string& MainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::string texture) { SetTexture("_MainTex", std::move(texture)); }
  Vector2 MainTextureOffset() const { return mainTextureOffset_; }
  void SetMainTextureOffset(const Vector2& offset) { mainTextureOffset_ = offset; }

  // Properties never set read as 0, clear, or no texture.
  float GetFloat(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, const Color& c);
  const std::string& GetTexture(std::string_view property) const;  // texture name; empty: none
  void SetTexture(std::string_view property, std::string texture);
  Vector4 GetVector(std::string_view property) const;
  void SetVector(std::string_view property, const Vector4& v);
  Matrix4x4 GetMatrix(std::string_view property) const;  // identity when never set
  void SetMatrix(std::string_view property, const Matrix4x4& m);

 private:
  std::string name_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, std::string, std::less<>> textures_;
  std::map<std::string, Vector4, std::less<>> vectors_;
  std::map<std::string, Matrix4x4, std::less<>> matrices_;
  Vector2 mainTextureOffset_{0.0f};
};

}  // namespace engine
