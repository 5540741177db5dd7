#pragma once
// One image effect on a camera, known by its effect's type name ("Blur", "Grayscale",
// ...); the scene configuration switches effects by those names.
#include <string>

#include "platform/core/core.h"

namespace QVX::Generic {

class ImageEffect : public engine::Behaviour {
 public:
  explicit ImageEffect(std::string typeName) : typeName_(std::move(typeName)) {}
  const std::string& TypeName() const { return typeName_; }

 private:
  std::string typeName_;
};

}  // namespace QVX::Generic
