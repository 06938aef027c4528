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

inline void from_json(const nlohmann::json& json, TestResponse& response) {
  response.ec = json.at("EC").get<int>();
  response.name = json.value("name", "");
}
