#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "framework/IWebResponse.h"

/// A server answer {"EC": n, "name": "..."} that reports itself as a success.
struct TestResponse : IWebResponse {
  int ec = -1;
  std::string name;
  int EC() const override { return ec; }
  void SetEC(int value) override { ec = value; }
  void OnResponse(const SuccessCallback& success, const ErrorCallback&) override {
    if (success) success(*this);
  }
};

inline bool FromJson(const nlohmann::json& json, TestResponse& response, std::string& error) {
  const auto ec = json.is_object() ? json.find("EC") : json.end();
  if (ec == json.end() || !ec->is_number_integer()) {
    error = "\"EC\" must be a whole number";
    return false;
  }
  response.ec = ec->get<int>();
  const auto name = json.find("name");
  response.name = name != json.end() && name->is_string() ? name->get<std::string>() : "";
  return true;
}
