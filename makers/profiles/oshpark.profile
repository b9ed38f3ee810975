# OSH Park: Protel names with inner layers .G2L and .G3L, exactly one outline (.GKO), and an
# Excellon drill file with its tool table (a board tool's several drill files merged into
# it). It does not use paste layers.
maker = OSHPark
title = OSH Park
archive = {board}-{maker}-{yyyy-mm-dd}.zip
contact-sheet = no

[require]
outline = exactly-one
drill = yes
drills = merged
tool-table = yes
inner-layers = 2

[names]
top-copper = {board}.GTL
bottom-copper = {board}.GBL
inner-copper = {board}.G{layer}L
top-mask = {board}.GTS
bottom-mask = {board}.GBS
top-silk = {board}.GTO
bottom-silk = {board}.GBO
top-paste = omit
bottom-paste = omit
outline = {board}.GKO
mechanical = omit
drill = {board}.XLN
drill-plated = yes
drill-non-plated = yes
top-pad-master = omit
bottom-pad-master = omit
