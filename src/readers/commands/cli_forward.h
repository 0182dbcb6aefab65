// The command line library's classes, as the commands' headers name them without it.
#pragma once

namespace CLI {
class App;
class Option;
class Validator;
}  // namespace CLI
