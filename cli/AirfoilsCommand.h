// tirrovel-cli airfoils: the airfoil library, listed.
#pragma once

int AirfoilsCommand();
