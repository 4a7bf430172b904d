object Form: TForm
end
end
