#pragma once
// Runs the headless runner with arguments and collects what it prints.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

struct ToolRun {
  int exitCode;
  std::string output;  // stdout and stderr together
};

inline ToolRun RunQarnelRun(const std::string& arguments) {
  const std::string command = std::string(QARNEL_RUN_EXECUTABLE) + " " + arguments + " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {-1, "popen failed"};
  std::string output;
  std::array<char, 256> buffer;
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) output += buffer.data();
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }
