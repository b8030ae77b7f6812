#pragma once
// A folder that is no layer.
